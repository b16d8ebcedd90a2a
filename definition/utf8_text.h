#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// Field limits count characters (Unicode code points), never bytes. A byte
// that does not start a valid UTF-8 sequence counts as one character, so a
// damaged file can never make a field hold more than its limit.
std::size_t codePointCount(std::string_view text);

// The characters of `text`; a byte that does not start a valid sequence is
// one U+FFFD, the replacement character, as codePointCount counts it.
std::vector<char32_t> codePoints(std::string_view text);

// `character` as UTF-8.
std::string utf8Of(char32_t character);

// The longest prefix of `text` holding at most `limit` characters.
std::string cutToCodePoints(std::string_view text, std::size_t limit);

}  // namespace kalvor
