#include "paper_painter.h"

#include <QPainter>
#include <new>

#include "printer_font.h"
#include "printer_model.h"

namespace kalvor::preview {

namespace {

void paintBars(QPainter& painter, const PrintedBars& bars) {
    const int count = static_cast<int>(bars.modules.size());
    for (int start = 0; start < count;) {
        int end = start;
        while (end < count && bars.modules[static_cast<std::size_t>(end)]) {
            ++end;
        }
        if (end > start) {
            painter.fillRect(kPaperMargin + bars.x + start * bars.moduleWidth, bars.y,
                             (end - start) * bars.moduleWidth, bars.height, Qt::black);
        }
        start = end + 1;
    }
}

void paintText(QPainter& painter, const PrinterFont& font, const PrintedText& text) {
    int x = kPaperMargin + text.x;
    for (char c : text.cells) {
        painter.drawImage(x, text.y, font.cell(static_cast<unsigned char>(c)));
        x += kCellWidth;
    }
}

}  // namespace

QImage paintPaper(const PrintedPaper& paper) {
    if (paper.length <= 0) {
        return {};
    }
    const PrinterFont& font = printerFont();
    // A bit a dot: a thermal head prints a dot or none, and a long run fits
    // in memory (80 bytes a line).
    QImage image(kPaperWidth, paper.length, QImage::Format_Mono);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    QPainter painter(&image);
    painter.setClipRect(kPaperMargin, 0, kDotsPerLine, paper.length);
    for (const PrintedBars& bars : paper.bars) {
        paintBars(painter, bars);
    }
    for (const PrintedText& text : paper.texts) {
        paintText(painter, font, text);
    }
    return image;
}

}  // namespace kalvor::preview
