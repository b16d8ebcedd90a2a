#pragma once

#include "printed_paper.h"

namespace kalvor::preview {

// Cuts a text at the image's sides, 0 and `width`: the cells wholly inside
// print, as a label printer prints them.
void cutAcross(PrintedText& text, int width);

}  // namespace kalvor::preview
