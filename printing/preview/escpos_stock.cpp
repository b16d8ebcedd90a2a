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
    const LabelStock& stock = profile.stock;
    // From the left edge of the printed dots to the roll's.
    const int rollLeft = (paper.width - profile.dots(stock.fullWidthMm())) / 2 - paper.margin();
    const int width = profile.dots(stock.widthMm);
    const int height = profile.dots(stock.heightMm);
    for (int row = 0; row * pitch < printed.length; ++row) {
        for (int column = 0; column < stock.across; ++column) {
            const double left = stock.leftOffsetMm + column * (stock.widthMm + stock.columnGapMm);
            printed.labels.push_back(
                {row, column, rollLeft + profile.dots(left), row * pitch, width, height});
        }
    }
    printed.dieCut = stock.kind == StockKind::Gap;
}

}  // namespace kalvor::preview
