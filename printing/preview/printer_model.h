#pragma once

namespace kalvor::preview {

// The printer the preview imitates: an ESC/POS receipt printer at 203 dpi
// (8 dots a millimetre). All sizes are in printer dots.

// The two paper widths receipt printers take, and the part of each the head
// prints on: 72 mm of 80 mm paper, 48 mm of 58 mm paper.
struct Paper {
    int dotsPerLine;
    int width;

    constexpr int margin() const { return (width - dotsPerLine) / 2; }
    constexpr bool operator==(const Paper&) const = default;
};

inline constexpr Paper kPaper80{576, 640};
inline constexpr Paper kPaper58{384, 464};

// 80 mm paper, the default.
inline constexpr int kDotsPerLine = kPaper80.dotsPerLine;
inline constexpr int kPaperWidth = kPaper80.width;
inline constexpr int kPaperMargin = kPaper80.margin();

// Font A, the printer's text and human-readable font.
inline constexpr int kCellWidth = 12;
inline constexpr int kCellHeight = 24;
inline constexpr int kCellsPerLine = kDotsPerLine / kCellWidth;

// One text line and the gap below it, the printer's default line spacing.
inline constexpr int kLineSpacing = 30;

// Barcode settings before any GS h / GS w arrives.
inline constexpr int kDefaultBarHeight = 162;
inline constexpr int kDefaultModuleWidth = 3;

// The longest paper painted as one image: about 65 m, and a bound on the
// image's memory (42 MB at one bit a dot). The whole-job window paints a
// screenful at a time and has no such bound.
inline constexpr int kMaxPaperLength = 1 << 19;

}  // namespace kalvor::preview
