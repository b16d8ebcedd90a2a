#pragma once

#include <span>
#include <string_view>

namespace kalvor {

// A label printer's font as the layout measures it: its name in the
// printer's text command and the cell of one character, in dots, at 203 and
// at 300 dpi.
struct LabelFont {
    std::string_view name;
    int width203;
    int height203;
    int width300;
    int height300;

    constexpr int width(int dpi) const { return dpi >= 300 ? width300 : width203; }
    constexpr int height(int dpi) const { return dpi >= 300 ? height300 : height203; }
};

// One printer language's fonts for the layout: the sizes it may choose,
// smallest first; the room the digits under a barcode take; and whether a
// cell holds a character (UTF-8 text) rather than a byte.
struct LabelFonts {
    std::span<const LabelFont> sizes;
    const LabelFont* readable;
    bool cellPerCharacter;
};

}  // namespace kalvor
