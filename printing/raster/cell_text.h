#pragma once

#include <string_view>

#include "raster.h"

namespace kalvor::raster {

// Draws `text` (UTF-8) into the raster a character a cell, the first cell's
// top left corner at (x, y), each cellWidth x cellHeight dots, in
// kPrinterTypeface at the largest size whose characters fit the cell,
// without anti-aliasing: a thermal head prints a dot or none. Every
// character is drawn as it is, whatever a printer's code page holds; one the
// typeface lacks draws its placeholder box. What falls outside the raster is
// left out.
//
// The typeface is found through fontconfig and read with FreeType once, at
// the first use. Throws std::runtime_error when it is not installed or
// cannot be read.
void drawCellText(Raster& raster, int x, int y, int cellWidth, int cellHeight,
                  std::string_view text);

}  // namespace kalvor::raster
