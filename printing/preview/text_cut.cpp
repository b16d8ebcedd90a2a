#include "text_cut.h"

#include <algorithm>

namespace kalvor::preview {

void cutAcross(PrintedText& text, int width) {
    while (!text.cells.empty() && text.x < 0) {
        text.cells.erase(text.cells.begin());
        text.x += text.cellWidth;
    }
    const int fit = text.cellWidth > 0 ? (width - text.x) / text.cellWidth : 0;
    if (static_cast<int>(text.cells.size()) > std::max(fit, 0)) {
        text.cells.resize(static_cast<std::size_t>(std::max(fit, 0)));
    }
}

}  // namespace kalvor::preview
