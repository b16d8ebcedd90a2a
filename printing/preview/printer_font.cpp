#include "printer_font.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <stdexcept>

#include "printer_model.h"
#include "printing/code_page_437.h"

namespace kalvor::preview {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDel = 0x7F;

constexpr int kLargestSize = 2 * kCellHeight;
constexpr int kSmallestSize = 2;
// A monospace font's characters are about 0.6 of its size wide and 1.2 high;
// the size at which such a font fills the cell.
constexpr int kLikelySize = std::min(kCellWidth * 5 / 3, kCellHeight * 5 / 6);

bool fitsCell(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QChar('M')) <= kCellWidth && metrics.height() <= kCellHeight;
}

// The largest pixel size whose characters fit the cell. Each size tried loads
// the font anew, so the search starts at the likely size and steps from
// there: a font grows with its size.
QFont cellFont() {
    QFont font(PrinterFont::kFamily);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    const auto fits = [&font](int size) {
        font.setPixelSize(size);
        return fitsCell(font);
    };
    int size = kLikelySize;
    if (fits(size)) {
        while (size < kLargestSize && fits(size + 1)) {
            ++size;
        }
    } else {
        do {
            if (--size < kSmallestSize) {
                throw std::runtime_error("huruf printer tidak muat dalam sel 12 x 24");
            }
        } while (!fits(size));
    }
    font.setPixelSize(size);
    return font;
}

QImage drawCell(const QFont& font, QChar character) {
    // Ink only, so that characters printed over each other add up.
    QImage cell(kCellWidth, kCellHeight, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int x = (kCellWidth - metrics.horizontalAdvance(character)) / 2;
    const int baseline = (kCellHeight - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(x, baseline, QString(character));
    return cell;
}

}  // namespace

PrinterFont::PrinterFont() {
    if (QGuiApplication::instance() == nullptr) {
        throw std::runtime_error("tidak ada QGuiApplication");
    }
    font_ = cellFont();
    family_ = QFontInfo(font_).family();
}

const QImage& PrinterFont::cell(unsigned char byte) const {
    const std::lock_guard lock(drawing_);
    QImage& cell = cells_[byte];
    if (cell.isNull()) {
        cell = drawCell(font_, character(byte));
    }
    return cell;
}

QChar PrinterFont::character(unsigned char byte) const {
    if (byte >= kFirstPrintable && byte < kDel) {
        return QChar(static_cast<char16_t>(byte));
    }
    if (byte <= kDel) {
        return QChar(' ');
    }
    return QChar(kCodePage437Upper[byte - 0x80]);
}

const PrinterFont& printerFont() {
    static const PrinterFont font;
    return font;
}

}  // namespace kalvor::preview
