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

// The largest pixel size whose characters fit the cell.
QFont cellFont() {
    QFont font(PrinterFont::kFamily);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    for (int size = 2 * kCellHeight; size > 1; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(QChar('M')) <= kCellWidth &&
            metrics.height() <= kCellHeight) {
            return font;
        }
    }
    throw std::runtime_error("huruf printer tidak muat dalam sel 12 x 24");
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
    const QFont font = cellFont();
    family_ = QFontInfo(font).family();
    const QString upper = codePageCharacters();
    for (int byte = 0; byte < 256; ++byte) {
        QChar character(' ');
        if (byte >= kFirstPrintable && byte < kDel) {
            character = QChar(byte);
        } else if (byte > kDel && byte - 0x80 < upper.size()) {
            character = upper[byte - 0x80];
        }
        cells_[static_cast<std::size_t>(byte)] = drawCell(font, character);
    }
}

const PrinterFont& printerFont() {
    static const PrinterFont font;
    return font;
}

}  // namespace kalvor::preview
