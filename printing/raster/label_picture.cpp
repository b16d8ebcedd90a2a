#include "label_picture.h"

#include <algorithm>
#include <stdexcept>

#include "cell_text.h"
#include "printing/check/bar_widths.h"
#include "printing/check/barcode_bars.h"
#include "printing/tspl.h"

namespace kalvor::raster {

namespace {

void drawBars(Raster& picture, const check::LaidBarcode& barcode) {
    check::DrawnBars drawn;
    try {
        const check::BarcodeBars bars = check::barcodeBars(*barcode.symbology, barcode.printed);
        drawn = check::drawnBars(*barcode.symbology, bars.modules, barcode.narrow);
    } catch (const std::runtime_error&) {
        return;
    }
    if (barcode.height <= 0) {
        return;
    }
    // One row of bars, then the same row all the way down.
    for (const check::BarSpan& bar : drawn.bars) {
        picture.setDots(barcode.y, barcode.x + bar.x, barcode.x + bar.x + bar.width);
    }
    picture.repeatRow(barcode.y, barcode.y + 1, barcode.height - 1);
}

void drawReadable(Raster& picture, const check::LaidBarcode& barcode, int dpi) {
    const tspl::Font& font = tspl::kReadableFont;
    const int width = static_cast<int>(barcode.printed.size()) * font.width(dpi);
    drawCellText(picture, barcode.x + (barcode.barsWidth - width) / 2, barcode.y + barcode.height,
                 font.width(dpi), font.height(dpi), barcode.printed);
}

// The picture's layout measures a text a character a cell, as it is drawn.
void drawText(Raster& picture, const check::LaidText& text, int dpi) {
    drawCellText(picture, text.x, text.y, text.font->width(dpi), text.font->height(dpi), text.text);
}

}  // namespace

Raster labelPicture(const check::LabelLayout& layout, int dpi, int height) {
    Raster picture(layout.width, height);
    for (const check::LaidText& title : layout.titles) {
        drawText(picture, title, dpi);
    }
    if (layout.barcode) {
        drawBars(picture, *layout.barcode);
        drawReadable(picture, *layout.barcode, dpi);
    }
    for (const check::LaidText& note : layout.notes) {
        drawText(picture, note, dpi);
    }
    return picture;
}

Raster labelPicture(const check::LabelLayout& layout, int dpi) {
    const int height =
        layout.height > 0 ? std::min(layout.contentHeight, layout.height) : layout.contentHeight;
    return labelPicture(layout, dpi, height);
}

}  // namespace kalvor::raster
