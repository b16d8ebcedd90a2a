#include "printer_font.h"

#include <iconv.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <stdexcept>

#include "printer_model.h"

namespace kalvor::preview {

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDel = 0x7F;

// The characters of the printer's code page for bytes 0x80-0xFF.
QString codePageCharacters() {
    const iconv_t converter = iconv_open("UTF-8", "CP437");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("kode halaman PC437 tidak tersedia");
    }
    char in[128];
    for (int i = 0; i < 128; ++i) {
        in[i] = static_cast<char>(0x80 + i);
    }
    char out[128 * 4];
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) {
        throw std::runtime_error("kode halaman PC437 tidak terbaca");
    }
    return QString::fromUtf8(out, static_cast<qsizetype>(outPtr - out));
}

bool fitsCell(const QFont& font) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QChar('M')) <= kCellWidth && metrics.height() <= kCellHeight;
}

// The largest pixel size whose characters fit the cell. A font grows with its
// size, so the sizes are halved rather than tried one by one: each size tried
// loads the font anew.
QFont cellFont() {
    QFont font(PrinterFont::kFamily);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    int fits = 1;  // the largest size known to fit; 1 stands for none
    int tooLarge = 2 * kCellHeight + 1;
    while (tooLarge - fits > 1) {
        const int size = (fits + tooLarge) / 2;
        font.setPixelSize(size);
        if (fitsCell(font)) {
            fits = size;
        } else {
            tooLarge = size;
        }
    }
    if (fits < 2) {
        throw std::runtime_error("huruf printer tidak muat dalam sel 12 x 24");
    }
    font.setPixelSize(fits);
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
    upperHalf_ = codePageCharacters();
}

const QImage& PrinterFont::cell(unsigned char byte) const {
    const std::lock_guard lock(drawing_);
    QImage& cell = cells_[byte];
    if (cell.isNull()) {
        QChar character(' ');
        if (byte >= kFirstPrintable && byte < kDel) {
            character = QChar(byte);
        } else if (byte > kDel && byte - 0x80 < upperHalf_.size()) {
            character = upperHalf_[byte - 0x80];
        }
        cell = drawCell(font_, character);
    }
    return cell;
}

const PrinterFont& printerFont() {
    static const PrinterFont font;
    return font;
}

}  // namespace kalvor::preview
