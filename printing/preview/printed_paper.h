#pragma once

#include <string>
#include <vector>

#include "printing/check/bar_widths.h"

namespace kalvor::preview {

// What lands on the paper, in dots of the printable area: x from the left
// edge of the printed dots, y from the start of the job. Texts and bars are
// listed in the order they print, so their y never decreases.

// Text in the printer's font, one byte to a 12 x 24 cell.
struct PrintedText {
    int x = 0;
    int y = 0;
    std::string cells;
};

struct PrintedBars {
    int x = 0;
    int y = 0;
    int moduleWidth = 0;
    int height = 0;
    std::vector<bool> modules;  // as the symbology encodes them
    check::DrawnBars drawn;     // as the printer draws them at moduleWidth
    // The rows of the barcode together with its human-readable lines.
    int top = 0;
    int bottom = 0;
};

struct PrintedPaper {
    int length = 0;  // paper fed in all
    std::vector<PrintedText> texts;
    std::vector<PrintedBars> bars;
};

}  // namespace kalvor::preview
