#pragma once

#include <QImage>

#include "printed_paper.h"
#include "printer_model.h"

namespace kalvor::preview {

// The printed paper as an image of the whole strip, a pixel a dot:
// Format_Mono, colour 0 white paper, colour 1 a black dot, the printed dots
// between equal margins. Nothing is scaled; what lies beyond the printed
// width is cut off as the paper edge cuts it. A null image when no paper was
// fed.
//
// A label printer's stock (printed.labels not empty) is Format_Indexed8
// instead: colour 0 a label, 1 a black dot, 2 the backing around and between
// the labels (and a black mark's length between them), 3 the edge of a
// die-cut label, one dot wide inside its outline. `paper` is then the
// stock's full width as the printed dots and the backing beside it.
QImage paintPaper(const PrintedPaper& printed, const Paper& paper = kPaper80);

// Rows top to top + rows of the same image, painting only what lies there:
// the whole-job window paints a screenful of a run however long it is.
QImage paintPaperPart(const PrintedPaper& printed, const Paper& paper, int top, int rows);

}  // namespace kalvor::preview
