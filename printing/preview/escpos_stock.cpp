#include "escpos_stock.h"

namespace kalvor::preview {

int escposLabelPitch(const PrinterProfile& profile) {
    const LabelStock& stock = profile.stock;
    return stock.isLabels() ? profile.dots(stock.heightMm + stock.gapMm) : 0;
}

void layEscPosLabels(PrintedPaper& printed, const PrinterProfile& profile, const Paper& paper) {
    const int pitch = escposLabelPitch(profile);
    if (pitch <= 0) {
        return;
    }
    // The printer prints each label once, across its paper: the stock is
    // one label across, whatever columns its profile names.
    LabelStock stock = profile.stock;
    stock.across = 1;
    // From the left edge of the printed dots to the roll's.
    const int rollLeft = (paper.width - profile.dots(stock.fullWidthMm())) / 2 - paper.margin();
    const int left = rollLeft + profile.dots(stock.leftOffsetMm);
    const int width = profile.dots(stock.widthMm);
    const int height = profile.dots(stock.heightMm);
    for (int row = 0; row * pitch < printed.length; ++row) {
        printed.labels.push_back({row, 0, left, row * pitch, width, height});
    }
    printed.dieCut = stock.kind == StockKind::Gap;
}

}  // namespace kalvor::preview
