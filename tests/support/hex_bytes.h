#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace kalvor::testing {

// Bytes written as hexadecimal pairs: "1B 61 00".
inline std::string hex(std::string_view pairs) {
    std::istringstream in{std::string(pairs)};
    std::string result;
    for (std::string pair; in >> pair;) {
        result.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
    }
    return result;
}

}  // namespace kalvor::testing
