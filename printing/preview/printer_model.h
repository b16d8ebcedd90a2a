#pragma once

#include <stdexcept>

#include "printing/check/bar_widths.h"
#include "printing/check/paper.h"

namespace kalvor::preview {

// The printer the preview imitates: an ESC/POS receipt printer at 203 dpi
// (8 dots a millimetre) on the paper the checks judge against. All sizes
// are in printer dots.
using check::kPaper58;
using check::kPaper80;
using check::Paper;

// 80 mm paper, the default.
inline constexpr int kDotsPerLine = kPaper80.dotsPerLine;
inline constexpr int kPaperWidth = kPaper80.width;
inline constexpr int kPaperMargin = kPaper80.margin();

// Font A, the printer's text and human-readable font.
inline constexpr int kCellWidth = check::kCharacterWidth;
inline constexpr int kCellHeight = 24;

// One text line and the gap below it, the printer's default line spacing.
inline constexpr int kLineSpacing = check::kLineHeight;

// Barcode settings before any GS h / GS w arrives.
inline constexpr int kDefaultBarHeight = 162;
using check::kDefaultModuleWidth;

// The longest paper painted as one image: about 65 m, and a bound on the
// image's memory (42 MB at one bit a dot). The whole-job window paints a
// screenful at a time and has no such bound.
inline constexpr int kMaxPaperLength = 1 << 19;

// The job would feed more paper than one preview draws.
class PaperTooLong : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kalvor::preview
