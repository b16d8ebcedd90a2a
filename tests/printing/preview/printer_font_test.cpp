// The printer's font as the preview draws it: the real DejaVu Sans Mono from
// fontconfig, every character visible and distinct, PC437 above 0x7F.
#include "printing/preview/printer_font.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "printing/preview/printer_model.h"

namespace kalvor {
namespace {

int inkDots(const QImage& cell) {
    int dots = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            dots += qAlpha(cell.pixel(x, y)) > 127 && qGray(cell.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return dots;
}

TEST(PrinterFont, IsDejaVuSansMono) {
    EXPECT_EQ(preview::printerFont().family().toStdString(), preview::PrinterFont::kFamily);
}

TEST(PrinterFont, CellsAreTheSizeOfFontA) {
    for (int byte : {0x00, 0x20, 0x41, 0xDB}) {
        const QImage& cell = preview::printerFont().cell(static_cast<unsigned char>(byte));
        EXPECT_EQ(cell.width(), preview::kCellWidth);
        EXPECT_EQ(cell.height(), preview::kCellHeight);
    }
}

// Missing glyphs would all draw the same box; real ones differ.
TEST(PrinterFont, PrintableCharactersShowAndDiffer) {
    const std::string printable =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789$%*+-./:";
    std::set<QByteArray> seen;
    for (char c : printable) {
        const QImage& cell = preview::printerFont().cell(static_cast<unsigned char>(c));
        EXPECT_GT(inkDots(cell), 2) << c;
        const QByteArray pixels(reinterpret_cast<const char*>(cell.constBits()),
                                static_cast<qsizetype>(cell.sizeInBytes()));
        EXPECT_TRUE(seen.insert(pixels).second) << c << " looks like another character";
    }
    EXPECT_EQ(inkDots(preview::printerFont().cell(' ')), 0);
    EXPECT_EQ(inkDots(preview::printerFont().cell('\n')), 0);
}

TEST(PrinterFont, UpperHalfIsCodePage437) {
    const auto ink = [](int byte) {
        return inkDots(preview::printerFont().cell(static_cast<unsigned char>(byte)));
    };
    const int cellDots = preview::kCellWidth * preview::kCellHeight;
    EXPECT_GT(ink(0xDB), cellDots * 3 / 4) << "0xDB is the full block";
    EXPECT_EQ(ink(0xFF), 0) << "0xFF is a no-break space";
    EXPECT_GT(ink(0xB3), 0) << "0xB3 is a box-drawing line";
    EXPECT_LT(ink(0xB3), cellDots / 4);
}

// The same character from different pages is the same cell; a byte a page
// has no character for is blank.
TEST(PrinterFont, UpperHalfFollowsTheCodePage) {
    const auto cell = [](int byte, CodePage page) {
        return preview::printerFont().cell(static_cast<unsigned char>(byte), page);
    };
    EXPECT_EQ(cell(0x82, CodePage::Pc437), cell(0xE9, CodePage::Windows1252)) << "e acute";
    EXPECT_EQ(cell(0xD5, CodePage::Pc858), cell(0x80, CodePage::Windows1252)) << "euro";
    EXPECT_NE(cell(0xD5, CodePage::Pc858), cell(0xD5, CodePage::Pc437));
    EXPECT_EQ(cell(0xDB, CodePage::Utf8), cell(0xDB, CodePage::Pc437)) << "the printer's own";
    EXPECT_EQ(inkDots(cell(0x81, CodePage::Windows1252)), 0) << "0x81 has no character";
}

// The program draws the printable cells on a thread of its own while the
// window is built; the preview must show what the window's thread would
// have drawn, also while that thread draws cells of its own at once.
TEST(PrinterFont, CellsDrawnOnAnotherThreadAreTheSame) {
    const preview::PrinterFont own;
    const preview::PrinterFont ahead;
    std::thread drawing([&ahead] { ahead.drawPrintable(); });
    for (int byte = 0x7E; byte >= 0x20; --byte) {
        own.cell(static_cast<unsigned char>(byte));
    }
    drawing.join();
    for (int byte = 0x20; byte < 0x7F; ++byte) {
        const auto c = static_cast<unsigned char>(byte);
        EXPECT_EQ(ahead.cell(c), own.cell(c)) << static_cast<char>(byte);
    }
}

}  // namespace
}  // namespace kalvor
