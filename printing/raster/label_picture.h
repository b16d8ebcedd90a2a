#pragma once

#include "printing/check/label_layout.h"
#include "raster.h"

namespace kalvor::raster {

// One label's layout (check::labelLayout) drawn as the printer would print
// it at `dpi`: the raster as wide as the layout (to whole bytes) and
// `height` dots tall, what lies below cut off. The bars on whole printer
// dots, as zint encodes the number the printer prints and the layout's
// module widths draw it, their quiet zones white; the number in the
// readable font's cells centred under them; titles and notes in their
// fonts' cells (drawCellText), every character as it is. A code zint cannot
// encode draws no bars: the check names it. Throws drawCellText's
// std::runtime_error.
Raster labelPicture(const check::LabelLayout& layout, int dpi, int height);

// The same, as tall as the layout's parts, and on labels no taller than one.
Raster labelPicture(const check::LabelLayout& layout, int dpi);

}  // namespace kalvor::raster
