#pragma once

namespace kalvor::check {

// The paper in an ESC/POS receipt printer at 203 dpi (8 dots a millimetre),
// in printer dots: the two widths receipt printers take, and the part of
// each the head prints on, 72 mm of 80 mm paper and 48 mm of 58 mm paper.
// Text prints in font A, 12 dots a character, and wraps where a line is full.
inline constexpr int kCharacterWidth = 12;
// A line of text and the gap below it: the printer's default line spacing.
inline constexpr int kLineHeight = 30;

struct Paper {
    int dotsPerLine;
    int width;
    int millimetres;  // as the roll's box names it

    constexpr int margin() const { return (width - dotsPerLine) / 2; }
    constexpr int charactersPerLine() const { return dotsPerLine / kCharacterWidth; }
    constexpr bool operator==(const Paper&) const = default;
};

inline constexpr Paper kPaper80{576, 640, 80};
inline constexpr Paper kPaper58{384, 464, 58};

}  // namespace kalvor::check
