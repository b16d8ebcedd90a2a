#pragma once

#include <string>
#include <string_view>

namespace kalvor {

// Control characters: bytes 00-1F and 7F, and the C1 controls U+0080-U+009F
// (C2 80 to C2 9F in UTF-8). Text from outside (a product list, a definition
// file) loses them before it becomes a label field: sent to the printer they
// are commands, ESC p opening the cash drawer, GS V cutting the paper.

// 00-1F and 7F, as a byte or as a character (a key typed into a field).
constexpr bool isAsciiControl(char32_t code) {
    return code < 0x20 || code == 0x7F;
}

// Appends `byte` to `text` and, when that completes a control character at
// its end, takes the character off again; true when it did. Text built this
// way holds none, even where taking one out joins the halves of another.
bool appendUnlessControl(std::string& text, char byte);

struct CleanedText {
    std::string text;
    bool removed = false;  // whether `text` lost any
};

// `text` without its control characters, built by appendUnlessControl.
CleanedText withoutControlCharacters(std::string_view text);

// `text` as a terminal can show it without obeying it: 00-1F and 7F written
// as \x1B, C1 controls as \u0085, a byte that is not well-formed UTF-8 as
// \xNN; everything else, backslashes too, as it is.
std::string escapedControls(std::string_view text);

}  // namespace kalvor
