#pragma once

#include <QImage>

#include "printed_paper.h"

namespace kalvor::preview {

// The printed paper as an image of the whole 80 mm strip, a pixel a dot:
// white paper, black dots, the 576 printed dots between equal margins.
// Nothing is scaled; what lies beyond the printed width is cut off as the
// paper edge cuts it. A null image when no paper was fed.
QImage paintPaper(const PrintedPaper& paper);

}  // namespace kalvor::preview
