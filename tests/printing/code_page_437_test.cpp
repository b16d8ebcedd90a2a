// The PC437 table against the C library's own converter, which was written
// from IBM's code page independently of it.
#include "printing/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>

namespace kalvor {
namespace {

char32_t iconvCharacter(unsigned char byte) {
    const iconv_t converter = iconv_open("UTF-32LE", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "the C library has no CP437";
        return 0;
    }
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    EXPECT_NE(done, static_cast<std::size_t>(-1)) << "byte " << int(byte);
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

TEST(CodePage437, UpperHalfIsWhatTheCLibraryReads) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        EXPECT_EQ(static_cast<std::uint32_t>(kCodePage437Upper[byte - 0x80]),
                  static_cast<std::uint32_t>(iconvCharacter(static_cast<unsigned char>(byte))))
            << "byte 0x" << std::hex << byte;
    }
}

}  // namespace
}  // namespace kalvor
