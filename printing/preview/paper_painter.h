#pragma once

#include <QImage>

#include "printed_paper.h"

namespace kalvor::preview {

// The printed paper as an image of the whole 80 mm strip, a pixel a dot:
// Format_Mono, colour 0 white paper, colour 1 a black dot, the 576 printed
// dots between equal margins.
// Nothing is scaled; what lies beyond the printed width is cut off as the
// paper edge cuts it. A null image when no paper was fed.
QImage paintPaper(const PrintedPaper& paper);

}  // namespace kalvor::preview
