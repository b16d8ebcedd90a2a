#pragma once

#include <string>
#include <string_view>

namespace kalvor {

// Letter case as names and codes compare it: A-Z and a-z only, whatever the
// locale; every other byte or character, UTF-8 ones included, as it is.
constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char32_t upperAscii(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);

// `text` without the spaces and tabs around it.
std::string_view withoutSpaces(std::string_view text);

// Printer names, column names: equal but for the case of ASCII letters.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace kalvor
