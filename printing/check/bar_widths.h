#pragma once

#include <vector>

#include "barcode_rules.h"

namespace kalvor::check {

// The module width the printer draws with before any GS w arrives.
inline constexpr int kDefaultModuleWidth = 3;

// One dark bar, in dots from the barcode's left edge.
struct BarSpan {
    int x = 0;
    int width = 0;
};

// A barcode as the printer draws it at one GS w module width.
struct DrawnBars {
    std::vector<BarSpan> bars;
    int width = 0;  // from the left edge of the first bar to the right edge of the last
};

// EAN and UPC are drawn a module at a time: every module is `moduleWidth`
// dots. Code 39 and Codabar have narrow and wide elements only, and the
// printer draws the wide ones wider than zint's two modules (see
// wideElementDots).
DrawnBars drawnBars(const Symbology& symbology, const std::vector<bool>& modules, int moduleWidth);

// The dots of a wide Code 39 or Codabar element for a narrow one of
// `moduleWidth` dots: Epson's documented widths for module widths 2 to 6
// (2:5, 3:8, 4:10, 5:13, 6:16), about 2.5 times beyond them.
int wideElementDots(int moduleWidth);

}  // namespace kalvor::check
