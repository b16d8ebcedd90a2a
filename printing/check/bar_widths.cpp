#include "bar_widths.h"

#include <array>
#include <cstddef>

namespace kalvor::check {

namespace {

struct ElementWidths {
    int narrow;
    int wide;
};

constexpr std::array kDocumentedWidths{
    ElementWidths{2, 5},  ElementWidths{3, 8},  ElementWidths{4, 10},
    ElementWidths{5, 13}, ElementWidths{6, 16},
};

// zint draws a wide element as two modules and a narrow one as one; in
// Code 39 and Codabar bars and spaces alternate, so each run of equal
// modules is exactly one element.
int runDots(const Symbology& symbology, int run, int moduleWidth) {
    if (!symbology.narrowWide) {
        return run * moduleWidth;
    }
    return run == 1 ? moduleWidth : wideElementDots(moduleWidth);
}

}  // namespace

int wideElementDots(int moduleWidth) {
    for (const ElementWidths& widths : kDocumentedWidths) {
        if (widths.narrow == moduleWidth) {
            return widths.wide;
        }
    }
    return (5 * moduleWidth + 1) / 2;
}

DrawnBars drawnBars(const Symbology& symbology, const std::vector<bool>& modules, int moduleWidth) {
    DrawnBars drawn;
    int x = 0;
    for (std::size_t start = 0; start < modules.size();) {
        std::size_t end = start;
        while (end < modules.size() && modules[end] == modules[start]) {
            ++end;
        }
        const int dots = runDots(symbology, static_cast<int>(end - start), moduleWidth);
        if (modules[start]) {
            drawn.bars.push_back({x, dots});
            drawn.width = x + dots;
        }
        x += dots;
        start = end;
    }
    return drawn;
}

}  // namespace kalvor::check
