#pragma once

#include <string_view>
#include <vector>

#include "paper.h"
#include "printing/label_run.h"

namespace kalvor::check {

// One label of an ESC/POS run on label stock as the receipt printer prints
// it on `paper`, in dots, as the preview reads it from the bytes: each title
// and note a line of font A for every line of the paper it fills, the bars
// at the height and module width sent (their low 8 bits, GS h and GS w),
// the digits a line below them.
struct EscPosLabel {
    int height = 0;                // from the first line's top to the last one's bottom
    int barsWidth = 0;             // 0 without bars
    std::vector<int> titleWidths;  // each title's widest line
    std::vector<int> noteWidths;
};

// `run`'s texts as the printer gets them (in its code page, a byte a
// place). Throws the InvalidNumber of a height or width that does not parse.
EscPosLabel escposLabel(const LabelRun& run, std::string_view code, const Paper& paper);

}  // namespace kalvor::check
