#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <mutex>

#include "printer_model.h"
#include "printing/profile/code_page.h"
#include "printing/raster/printer_typeface.h"

namespace kalvor::preview {

// The printer's font A: one 12 x 24 dot cell for each byte, drawn in DejaVu
// Sans Mono scaled to fill the cell, without anti-aliasing (a thermal head
// prints a dot or none). A label printer's built-in fonts are drawn the same
// way in cells of their own sizes. Bytes from 0x80 are the characters of the
// code page the job selected, as the printer prints them; without one its
// default, PC437: UTF-8 text sent unchanged shows as the two or three PC437
// characters of its bytes.
class PrinterFont {
  public:
    // Needs a QGuiApplication; throws std::runtime_error without one.
    explicit PrinterFont(int cellWidth = kCellWidth, int cellHeight = kCellHeight);

    // Black ink on transparent ground. Each cell is drawn at its first use:
    // a preview shows few of the 256.
    const QImage& cell(unsigned char byte, CodePage page = CodePage::Pc437) const;
    // Draws the cells of the printable ASCII characters now, all a label's
    // digits and most of its texts. Any thread may do it ahead of the first
    // preview: a cell is the same image whichever thread draws it.
    void drawPrintable() const;
    // The font family the cells are drawn in, as fontconfig found it.
    const QString& family() const { return family_; }

    static constexpr const char* kFamily = raster::kPrinterTypeface;

  private:
    // Called with drawing_ held.
    static QChar character(unsigned char byte, CodePage page);

    int cellWidth_;
    int cellHeight_;
    QFont font_;
    QString family_;
    mutable std::mutex drawing_;
    // The lower half once, the upper half per code page.
    mutable std::array<QImage, 128> lower_;
    mutable std::map<CodePage, std::array<QImage, 128>> upper_;
};

// Built at the first use and kept for the run: font A, and the font of
// each other cell size asked for.
const PrinterFont& printerFont();
const PrinterFont& printerFont(int cellWidth, int cellHeight);

}  // namespace kalvor::preview
