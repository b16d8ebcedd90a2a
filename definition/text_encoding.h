#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace kalvor {

// Whether `bytes` is well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool isUtf8(std::string_view bytes);

// The length of the well-formed UTF-8 sequence starting at `pos`, or 0 when
// none does.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t pos);

// Text in Windows-1252, the encoding older spreadsheet exports use, as UTF-8.
// The five byte values that encoding leaves undefined become U+FFFD. The
// text ends before the first character that would take it beyond
// `maxBytes`.
std::string windows1252ToUtf8(std::string_view bytes,
                              std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace kalvor
