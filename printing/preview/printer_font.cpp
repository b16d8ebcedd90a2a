#include "printer_font.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "printer_model.h"

namespace kalvor::preview {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDel = 0x7F;

constexpr int kSmallestSize = 2;

// A monospace font's characters are about 0.6 of its size wide and 1.2 high;
// the size at which such a font fills the cell.
int likelySize(int cellWidth, int cellHeight) {
    return std::max(kSmallestSize, std::min(cellWidth * 5 / 3, cellHeight * 5 / 6));
}

// The largest pixel size whose characters fit the cell. Each size tried loads
// the font anew, so the search starts at the likely size and steps from
// there: a font grows with its size.
QFont cellFont(int cellWidth, int cellHeight) {
    QFont font(PrinterFont::kFamily);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    const auto fits = [&](int size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(QChar('M')) <= cellWidth && metrics.height() <= cellHeight;
    };
    const int largest = 2 * cellHeight;
    int size = likelySize(cellWidth, cellHeight);
    if (fits(size)) {
        while (size < largest && fits(size + 1)) {
            ++size;
        }
    } else {
        do {
            if (--size < kSmallestSize) {
                throw std::runtime_error("huruf printer tidak muat dalam sel " +
                                         std::to_string(cellWidth) + " x " +
                                         std::to_string(cellHeight));
            }
        } while (!fits(size));
    }
    font.setPixelSize(size);
    return font;
}

QImage drawCell(const QFont& font, QChar character, int cellWidth, int cellHeight) {
    // Ink only, so that characters printed over each other add up.
    QImage cell(cellWidth, cellHeight, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    const int x = (cellWidth - metrics.horizontalAdvance(character)) / 2;
    const int baseline = (cellHeight - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(x, baseline, QString(character));
    return cell;
}

}  // namespace

PrinterFont::PrinterFont(int cellWidth, int cellHeight)
    : cellWidth_(cellWidth), cellHeight_(cellHeight) {
    if (QGuiApplication::instance() == nullptr) {
        throw std::runtime_error("tidak ada QGuiApplication");
    }
    font_ = cellFont(cellWidth, cellHeight);
    family_ = QFontInfo(font_).family();
}

const QImage& PrinterFont::cell(unsigned char byte, CodePage page) const {
    const std::lock_guard lock(drawing_);
    // UTF-8 leaves the printer in its own page, PC437.
    QImage& cell = byte <= kDel ? lower_[byte] : upper_[page][byte - kDel - 1];
    if (cell.isNull()) {
        cell = drawCell(font_, character(byte, page), cellWidth_, cellHeight_);
    }
    return cell;
}

void PrinterFont::drawPrintable() const {
    for (unsigned char byte = kFirstPrintable; byte < kDel; ++byte) {
        cell(byte);
    }
}

QChar PrinterFont::character(unsigned char byte, CodePage page) {
    if (byte >= kFirstPrintable && byte < kDel) {
        return QChar(static_cast<char16_t>(byte));
    }
    if (byte <= kDel) {
        return QChar(' ');
    }
    // A byte the page has no character for prints as a blank.
    const char16_t character = upperCharacter(page, byte);
    return QChar(character != 0 ? character : u' ');
}

const PrinterFont& printerFont() {
    static const PrinterFont font;
    return font;
}

const PrinterFont& printerFont(int cellWidth, int cellHeight) {
    if (cellWidth == kCellWidth && cellHeight == kCellHeight) {
        return printerFont();
    }
    static std::mutex finding;
    static std::map<std::pair<int, int>, std::unique_ptr<const PrinterFont>> fonts;
    const std::lock_guard lock(finding);
    auto& font = fonts[{cellWidth, cellHeight}];
    if (!font) {
        font = std::make_unique<const PrinterFont>(cellWidth, cellHeight);
    }
    return *font;
}

}  // namespace kalvor::preview
