#pragma once

#include <vector>

#include "printing/check/bar_widths.h"

namespace kalvor::preview {

// Code 39 and Codabar as a label printer draws them: every run of equal
// zint modules is one element, one module narrow and more wide; the printer
// draws them `narrow` and `wide` dots.
check::DrawnBars narrowWideBars(const std::vector<bool>& modules, int narrow, int wide);

}  // namespace kalvor::preview
