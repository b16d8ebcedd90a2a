#pragma once

namespace kalvor::preview {

// The printer the preview imitates: an ESC/POS receipt printer at 203 dpi on
// 80 mm paper, printing 72 mm wide. All sizes are in printer dots.
inline constexpr int kDotsPerLine = 576;
inline constexpr int kPaperWidth = 640;  // 80 mm
inline constexpr int kPaperMargin = (kPaperWidth - kDotsPerLine) / 2;

// Font A, the printer's text and human-readable font.
inline constexpr int kCellWidth = 12;
inline constexpr int kCellHeight = 24;
inline constexpr int kCellsPerLine = kDotsPerLine / kCellWidth;

// One text line and the gap below it, the printer's default line spacing.
inline constexpr int kLineSpacing = 30;

// Barcode settings before any GS h / GS w arrives.
inline constexpr int kDefaultBarHeight = 162;
inline constexpr int kDefaultModuleWidth = 3;

// The longest paper one preview draws: about 65 m, enough for 999 labels of
// the tallest barcode with every text line, and a bound on the image's
// memory (42 MB at one bit a dot).
inline constexpr int kMaxPaperLength = 1 << 19;

}  // namespace kalvor::preview
