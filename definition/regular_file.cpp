#include "regular_file.h"

namespace kalvor {

RegularFileBuffer::int_type RegularFileBuffer::underflow() {
    if (gptr() == egptr()) {
        const std::size_t got = file_.read(chunk_.data(), chunk_.size());
        setg(chunk_.data(), chunk_.data(), chunk_.data() + got);
    }
    return gptr() == egptr() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

}  // namespace kalvor
