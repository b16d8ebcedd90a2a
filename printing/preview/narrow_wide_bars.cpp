#include "narrow_wide_bars.h"

namespace kalvor::preview {

check::DrawnBars narrowWideBars(const std::vector<bool>& modules, int narrow, int wide) {
    check::DrawnBars drawn;
    int x = 0;
    for (std::size_t i = 0; i < modules.size();) {
        std::size_t run = 1;
        while (i + run < modules.size() && modules[i + run] == modules[i]) {
            ++run;
        }
        const int dots = run == 1 ? narrow : wide;
        if (modules[i]) {
            drawn.bars.push_back({x, dots});
            drawn.width = x + dots;
        }
        x += dots;
        i += run;
    }
    return drawn;
}

}  // namespace kalvor::preview
