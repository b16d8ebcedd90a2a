#pragma once

#include <string>
#include <vector>

namespace kalvor::preview {

// What lands on the paper, in dots of the printable area: x from the left
// edge of the 576 printed dots, y from the start of the job.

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
    std::vector<bool> modules;
};

struct PrintedPaper {
    int length = 0;  // paper fed in all
    std::vector<PrintedText> texts;
    std::vector<PrintedBars> bars;
};

}  // namespace kalvor::preview
