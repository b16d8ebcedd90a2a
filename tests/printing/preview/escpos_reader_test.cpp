// How the preview reads a job's bytes and where the printer's dots land: bar
// sizes in dots, justification, the human-readable line, feeds, refusals and
// commands it does not draw.
#include "printing/preview/escpos_reader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "printing/preview/label_preview.h"
#include "printing/preview/paper_painter.h"
#include "printing/preview/printer_model.h"
#include "tests/support/gs1_digit.h"
#include "zbar_reader.h"

namespace kalvor {
namespace {

using preview::kCellWidth;
using preview::kDotsPerLine;
using preview::kPaperMargin;
using preview::readJob;

// Ends the NUL-terminated form of the barcode command built by barcode().
const std::string kNul(1, '\0');

// Makes a single raw byte. Values above 127 still keep their bit pattern when stored in a char.
std::string byte(int value) {
    return std::string(1, static_cast<char>(value));
}

// ESC a n, the justification sent before a line or barcode.
std::string justify(int n) {
    return "\x1B"
           "a" +
           byte(n);
}
// GS h n, the bar height in dots.
std::string height(int n) {
    return "\x1D"
           "h" +
           byte(n);
}
// GS w n, the module width in dots.
std::string width(int n) {
    return "\x1D"
           "w" +
           byte(n);
}
// GS H n, the position of the human-readable line.
std::string textPosition(int n) {
    return "\x1D"
           "H" +
           byte(n);
}
// GS k m, then the data, then NUL. m is the symbology byte the tests pass in; the counted form
// appears only in LengthPrefixedFormPrintsTheSame.
std::string barcode(int m, const std::string& data) {
    return "\x1D"
           "k" +
           byte(m) + data + kNul;
}

// Twelve digits plus their computed check digit, so this is a valid 13-digit EAN 13 code.
const std::string kEan13 = testing::withCheckDigit("899523270042");

// A pixel whose grey value is below 128 counts as ink.
bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The dark columns of one row, as [first, last], or {-1, -1}.
std::pair<int, int> inkSpan(const QImage& image, int y) {
    // first is set only once, at the first dark pixel; last moves on with every dark pixel, so the
    // pair spans the row's ink.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (dark(image, x, y)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// Counts the inked rows in one column. BarsTest uses it to compare a bar's height with GS h.
int darkRowsInColumn(const QImage& image, int x) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        rows += dark(image, x, y) ? 1 : 0;
    }
    return rows;
}

// Walks the row's dark runs and keeps the shortest. x = end + 1 skips the light pixel that ended
// the run. For example, the row 11011100 has runs of 2 and 3 and returns 2. A row with no ink
// returns image.width().
int narrowestBar(const QImage& image, int y) {
    int narrowest = image.width();
    for (int x = 0; x < image.width();) {
        int end = x;
        while (end < image.width() && dark(image, end, y)) {
            ++end;
        }
        narrowest = end > x ? std::min(narrowest, end - x) : narrowest;
        x = end + 1;
    }
    return narrowest;
}

// True as soon as any row has a dark pixel.
bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        if (inkSpan(image, y).first >= 0) {
            return true;
        }
    }
    return false;
}

// The full path from bytes to picture: readJob builds the paper, and paintPaper draws it.
QImage render(const std::string& bytes) {
    return preview::paintPaper(readJob(bytes));
}

// One row: where and how a barcode is sent, and how many modules wide it must be drawn.
struct BarsCase {
    std::string name;
    int justification;  // the ESC a parameter
    int system;         // the GS k symbology byte
    int moduleWidth;    // 0 sends no GS w
    int barHeight;
    std::string code;
    int modules;  // known lengths: EAN 13 and UPC-A 95, EAN 8 67
};

class BarsTest : public ::testing::TestWithParam<BarsCase> {};

// One module is exactly GS w dots, a bar exactly GS h dots high, and the
// barcode sits at the left, the centre or the right of the 576 printed dots.
TEST_P(BarsTest, BarsHaveTheSentSizeAndPlace) {
    const BarsCase& c = GetParam();
    // With no GS w, the reader's default module width applies.
    const int module = c.moduleWidth == 0 ? preview::kDefaultModuleWidth : c.moduleWidth;
    const std::string widthCommand = c.moduleWidth == 0 ? "" : width(c.moduleWidth);
    // GS H 0 prints no human-readable line, so the image height is the bar height alone.
    const QImage image = render(justify(c.justification) + height(c.barHeight) + widthCommand +
                                textPosition(0) + barcode(c.system, c.code));
    ASSERT_EQ(image.height(), c.barHeight) << "no human-readable line with GS H 0";
    ASSERT_EQ(image.width(), preview::kPaperWidth);

    const int total = c.modules * module;
    // Only the low two bits are kept, which makes the ASCII '1' (0x31) mean centre, just as the
    // byte 1 does.
    const int justification = c.justification & 3;  // '1' is 1
    // The image x of the first bar is the margin plus the justified offset. Centring floors the
    // half. For example, module 5 gives 95 * 5 = 475 dots, (576 - 475) / 2 = 50, and the first bar
    // is at kPaperMargin + 50.
    const int left = kPaperMargin + (justification == 0   ? 0
                                     : justification == 1 ? (kDotsPerLine - total) / 2
                                                          : kDotsPerLine - total);
    // The middle row crosses every bar and avoids any text.
    const auto [first, last] = inkSpan(image, c.barHeight / 2);
    EXPECT_EQ(first, left);
    EXPECT_EQ(last, left + total - 1);
    // The narrowest run in the top row is a single module, which proves each module is exactly
    // that many dots wide.
    EXPECT_EQ(narrowestBar(image, 0), module);
    // The first inked column is a bar that fills every row, so its dark-row count equals the sent
    // height.
    EXPECT_EQ(darkRowsInColumn(image, first), c.barHeight);
}

// The rows cover the height limits 1 and 255, odd centring remainders, and an EAN 8 with and
// without its eighth digit. Width 8 gives 67 * 8 = 536 dots, which still fits the 576-dot line.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BarsTest,
    ::testing::Values(BarsCase{"LeftDefaultWidth", 0, 2, 0, 80, kEan13, 95},
                      BarsCase{"CentreWidth2", 1, 2, 2, 40, kEan13, 95},
                      BarsCase{"RightWidth4", 2, 2, 4, 255, kEan13, 95},
                      BarsCase{"CentreOddRemainder", 1, 2, 5, 1, kEan13, 95},
                      BarsCase{"AsciiJustification", '1', 2, 6, 30, kEan13, 95},
                      BarsCase{"UpcaCentreWidth3", 1, 0, 3, 70, "03600029145", 95},
                      BarsCase{"Ean8RightWidth8", 2, 3, 8, 50, "55123457", 67},
                      BarsCase{"Ean8LeftWidth8", 0, 3, 8, 20, "5512345", 67}),
    [](const auto& info) { return info.param.name; });

// Twelve digits are sent and 13 cells are printed, so the reader adds the check digit. The text
// starts right under the bars. Both centres use integer halves (95 * 3 / 2 = 142), so a difference
// of one dot is allowed.
TEST(ReaderText, HumanReadableLineIsCentredUnderTheBars) {
    const auto paper =
        readJob(justify(1) + height(50) + width(3) + textPosition(2) + barcode(2, "899523270042"));
    ASSERT_EQ(paper.bars.size(), 1u);
    ASSERT_EQ(paper.texts.size(), 1u);
    EXPECT_EQ(paper.texts[0].cells, kEan13) << "the printer adds the check digit";
    EXPECT_EQ(paper.texts[0].y, 50);
    const int barsCentre = paper.bars[0].x + 95 * 3 / 2;
    const int textCentre = paper.texts[0].x + 13 * kCellWidth / 2;
    EXPECT_LE(std::abs(barsCentre - textCentre), 1);
    EXPECT_EQ(paper.length, 50 + preview::kLineSpacing);
}

// '1' sent as ASCII puts the line above: the text sits at y 0 and the bars move down one line. The
// Code 39 text shows its '*' start and stop characters. Position 3 gives one line above and one
// below, which adds two line pitches.
TEST(ReaderText, HumanReadableAboveAndBelow) {
    const auto above = readJob(height(50) + textPosition('1') + barcode(4, "AB"));
    ASSERT_EQ(above.texts.size(), 1u);
    EXPECT_EQ(above.texts[0].y, 0);
    EXPECT_EQ(above.texts[0].cells, "*AB*");
    EXPECT_EQ(above.bars.at(0).y, preview::kLineSpacing);
    const auto both = readJob(height(50) + textPosition(3) + barcode(6, "A1B"));
    ASSERT_EQ(both.texts.size(), 2u);
    EXPECT_EQ(both.length, 50 + 2 * preview::kLineSpacing);
}

// The lines printed are AB, CDEF, G, a blank line, then H, so the paper is five pitches long. Text
// x carries no paper margin. Right justification puts the single G cell at kDotsPerLine -
// kCellWidth.
TEST(ReaderText, LinesFeedAndJustify) {
    const auto paper =
        readJob("AB\r\n" + justify(1) + "CDEF\r\n" + justify(2) + "G\n\n" + justify(0) + "H\r\n");
    ASSERT_EQ(paper.texts.size(), 4u);
    const int pitch = preview::kLineSpacing;
    EXPECT_EQ(paper.texts[0].x, 0);
    EXPECT_EQ(paper.texts[1].x, (kDotsPerLine - 4 * kCellWidth) / 2);
    EXPECT_EQ(paper.texts[1].y, pitch);
    EXPECT_EQ(paper.texts[2].x, kDotsPerLine - kCellWidth);
    EXPECT_EQ(paper.texts[3].y, 4 * pitch) << "a bare LF feeds a blank line";
    EXPECT_EQ(paper.length, 5 * pitch);
}

// CR alone starts the line again at the same y. Only the LF feeds, so the paper is one line long.
TEST(ReaderText, CrReturnsWithoutFeeding) {
    const auto paper = readJob("AB\rCD\n");
    ASSERT_EQ(paper.texts.size(), 2u);
    EXPECT_EQ(paper.texts[1].y, paper.texts[0].y);
    EXPECT_EQ(paper.length, preview::kLineSpacing);
}

// ESC a sent after "AB" does not move the line it arrives in. The following line D is still at x
// 0.
TEST(ReaderText, JustificationWaitsForTheStartOfALine) {
    const auto paper = readJob("AB" + justify(2) + "C\r\nD\r\n");
    ASSERT_EQ(paper.texts.size(), 2u);
    EXPECT_EQ(paper.texts[0].x, 0);
    EXPECT_EQ(paper.texts[0].cells, "ABC");
    EXPECT_EQ(paper.texts[1].x, 0) << "ignored, not kept for the next line";
}

// A line holds 48 cells, so 50 X characters split into 48 and 2. An exact 48 followed by CR LF
// does not add an empty wrapped line.
TEST(ReaderText, LongLineWrapsAfter48Cells) {
    const auto paper = readJob(std::string(50, 'X') + "\r\n");
    ASSERT_EQ(paper.texts.size(), 2u);
    EXPECT_EQ(paper.texts[0].cells.size(), 48u);
    EXPECT_EQ(paper.texts[1].cells, "XX");
    EXPECT_EQ(paper.length, 2 * preview::kLineSpacing);
    EXPECT_EQ(readJob(std::string(48, 'X') + "\r\n").length, preview::kLineSpacing)
        << "a full line ended by LF is one line";
}

// Bytes are not decoded: the two bytes of é take two cells, so "Café" takes 5.
TEST(ReaderText, Utf8BytesTakeACellEach) {
    const auto paper = readJob("Caf\xC3\xA9\r\n");
    ASSERT_EQ(paper.texts.size(), 1u);
    EXPECT_EQ(paper.texts[0].cells.size(), 5u);
}

// ESC t n as Epson numbers the tables; ESC @ goes back to the printer's own.
TEST(ReaderText, TextIsInTheSelectedCodeTable) {
    // Each line takes the table selected before it. ESC @ goes back to Pc437, and a number the
    // preview has no table for also gives Pc437.
    const auto paper =
        readJob(std::string("A\r\n\x1Bt\x10"
                            "B\r\n\x1Bt\x13"
                            "C\r\n\x1B@D\r\n"
                            "\x1Bt\x63"
                            "E\r\n"));
    ASSERT_EQ(paper.texts.size(), 5u);
    EXPECT_EQ(paper.texts[0].codePage, CodePage::Pc437);
    EXPECT_EQ(paper.texts[1].codePage, CodePage::Windows1252);
    EXPECT_EQ(paper.texts[2].codePage, CodePage::Pc858);
    EXPECT_EQ(paper.texts[3].codePage, CodePage::Pc437);
    EXPECT_EQ(paper.texts[4].codePage, CodePage::Pc437) << "a table the preview does not know";
}

// Text with no line end is never printed, so the length is 0 and render gives a null image.
TEST(ReaderText, TextWithoutLineEndStaysInThePrinter) {
    const auto paper = readJob("PENDING");
    EXPECT_TRUE(paper.texts.empty());
    EXPECT_EQ(paper.length, 0);
    EXPECT_TRUE(render("PENDING").isNull());
}

// ESC J n feeds n dots, and ESC d n feeds n lines. ESC 3 n sets the spacing of the next LF to n
// dots, and ESC 2 restores the default for the one after.
TEST(ReaderFeeds, FeedCommandsAndLineSpacing) {
    EXPECT_EQ(readJob("\x1B"
                      "J" +
                      byte(7))
                  .length,
              7);
    EXPECT_EQ(readJob("\x1B"
                      "d" +
                      byte(3))
                  .length,
              3 * preview::kLineSpacing);
    EXPECT_EQ(readJob("\x1B"
                      "3" +
                      byte(50) +
                      "\n\x1B"
                      "2\n")
                  .length,
              50 + preview::kLineSpacing);
}

// A zero height or width is ignored, and the defaults stay in force.
TEST(ReaderSettings, ZeroHeightAndWidthAreIgnored) {
    const auto paper = readJob(height(0) + width(0) + textPosition(0) + barcode(2, kEan13));
    ASSERT_EQ(paper.bars.size(), 1u);
    EXPECT_EQ(paper.bars[0].height, preview::kDefaultBarHeight);
    EXPECT_EQ(paper.bars[0].moduleWidth, preview::kDefaultModuleWidth);
}

// ESC @ undoes justification, height, width and text position. The bar lands at paper x 0, with no
// margin, which painting adds, and no text line is left.
TEST(ReaderSettings, InitialiseResetsEverything) {
    const auto paper =
        readJob(justify(1) + height(9) + width(5) + textPosition(2) + "\x1B@" + barcode(2, kEan13));
    ASSERT_EQ(paper.bars.size(), 1u);
    EXPECT_EQ(paper.bars[0].x, 0);
    EXPECT_EQ(paper.bars[0].height, preview::kDefaultBarHeight);
    EXPECT_TRUE(paper.texts.empty());
}

// One row: a name and the barcode bytes the reader must refuse.
struct RefusedCase {
    std::string name;
    std::string bytes;
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

// What the printer refuses leaves blank paper the height of the barcode block.
TEST_P(RefusedTest, FeedsBlankPaper) {
    // Height 60 and text below are set first, so a refused barcode must still feed 60 dots plus
    // one line of blank paper.
    const std::string bytes = height(60) + textPosition(2) + GetParam().bytes;
    const auto paper = readJob(bytes);
    EXPECT_FALSE(hasInk(render(bytes)));
    EXPECT_TRUE(paper.bars.empty());
    EXPECT_TRUE(paper.texts.empty());
    EXPECT_EQ(paper.length, 60 + preview::kLineSpacing);
}

// Width 7 gives 95 * 7 = 665 dots, more than 576. The other rows are bad data for their symbology,
// empty data, and a symbology byte the preview does not draw.
INSTANTIATE_TEST_SUITE_P(
    Barcodes, RefusedTest,
    ::testing::Values(RefusedCase{"WiderThanTheLine", width(7) + barcode(2, kEan13)},
                      RefusedCase{"Ean13WrongLength", barcode(2, "12345")},
                      RefusedCase{"Ean8Letters", barcode(3, "12A4567")},
                      RefusedCase{"UpcaWrongLength", barcode(0, "1234567890123")},
                      RefusedCase{"Code39LowerCase", barcode(4, "abc")},
                      RefusedCase{"CodabarWithoutStartStop", barcode(6, "1234")},
                      RefusedCase{"EmptyData", barcode(4, "")},
                      RefusedCase{"SymbologyNotDrawn", barcode(5, "1234")}),
    [](const auto& info) { return info.param.name; });

// The counted form sends a count byte of 13 and no NUL terminator. It must paint the same image as
// the NUL-ended form.
TEST(ReaderBarcodes, LengthPrefixedFormPrintsTheSame) {
    const std::string ended = height(40) + barcode(2, kEan13);
    const std::string counted = height(40) +
                                "\x1D"
                                "k" +
                                byte(67) + byte(13) + kEan13;
    EXPECT_EQ(render(ended), render(counted));
}

// With "X" still waiting on the line, the barcode command's data is printed as text, and no bars
// appear.
TEST(ReaderBarcodes, BarcodeAfterPendingTextIsPrintedAsText) {
    const auto paper = readJob("X" + barcode(4, "AB") + "\r\n");
    EXPECT_TRUE(paper.bars.empty());
    ASSERT_EQ(paper.texts.size(), 1u);
    EXPECT_EQ(paper.texts[0].cells, "XAB");
}

// For each possible check digit, the last data digit's seven modules sit just before the
// three-module end guard, at modules 85 to 91. They must hold the pattern for the digit given,
// whether right or wrong, and the text line shows the code unchanged.
TEST(ReaderBarcodes, WrongCheckDigitPrintsTheDigitGiven) {
    // The right-hand EAN pattern (R code) of each digit, from the EAN standard.
    const std::vector<std::string> rCodes{"1110010", "1100110", "1101100", "1000010", "1011100",
                                          "1001110", "1010000", "1000100", "1001000", "1110100"};
    for (char given = '0'; given <= '9'; ++given) {
        const std::string code = "899523270042" + std::string(1, given);
        const auto paper = readJob(height(10) + textPosition(2) + barcode(2, code));
        ASSERT_EQ(paper.bars.size(), 1u) << code;
        const std::vector<bool>& modules = paper.bars[0].modules;
        ASSERT_EQ(modules.size(), 95u);
        std::string last;
        for (std::size_t i = 95 - 10; i < 95 - 3; ++i) {
            last += modules[i] ? '1' : '0';
        }
        EXPECT_EQ(last, rCodes[static_cast<std::size_t>(given - '0')]) << code;
        EXPECT_EQ(paper.texts.at(0).cells, code);
    }
}

// Commands the preview does not draw are skipped with their parameters: the
// paper looks as it does without them.
TEST(ReaderCommands, UndrawnCommandsAreSkippedWithTheirParameters) {
    // A title, a centred barcode with text below, and a note: each part ends in an LF, so noise
    // goes between all of them.
    const std::string label = justify(1) + "TITLE\r\n" + justify(0) + justify(1) + height(60) +
                              width(2) + textPosition(2) + barcode(2, kEan13) + justify(0) +
                              "NOTE\r\n";
    // A run of commands the preview does not draw, some of them followed by parameter or data
    // bytes. If any of those bytes were read as text or as a command, the image would change.
    const std::string noise = std::string("\x1B!\x38", 3) + "\x1B-\x02" + "\x1D!\x11" +
                              "\x1D"
                              "B\x01" +
                              "\x1B"
                              "t\x10" +
                              std::string("\x1D(k\x03\x00\x31\x43\x05", 8) +
                              std::string("\x1B*\x00\x02\x00\x41\x42", 7) +
                              std::string("\x1Dv0\x00\x01\x00\x02\x00XY", 10) +
                              std::string("\x1CpAB", 4) + std::string("\x10\x04\x01", 3) +
                              "\x1D"
                              "V" +
                              byte(66) + "Z" + "\x1B~" + std::string("\x07\x0C\x09\x7F", 4);
    const QImage plain = render(label);
    ASSERT_FALSE(plain.isNull());
    std::string noisy;
    // Noise is put after every LF and also before the first byte.
    for (char c : label) {
        noisy += c;
        if (c == '\n') {
            noisy += noise;
        }
    }
    EXPECT_EQ(render(noise + noisy), plain);
}

// 100 feeds of 255 dots make 25500 dots. A limit of 25500 is met exactly, and one more LF goes
// past it, so readJob throws PaperTooLong. Through renderJob, lines LFs fit kMaxPaperLength, while
// one more gives a null image and a message that states the limit.
TEST(ReaderLimits, PaperLongerThanTheLimitFails) {
    std::string feeds;
    for (int i = 0; i < 100; ++i) {
        feeds +=
            "\x1B"
            "J" +
            byte(255);
    }
    EXPECT_EQ(readJob(feeds, 25500).length, 25500);
    EXPECT_THROW(readJob(feeds + "\n", 25500), preview::PaperTooLong);
    const int lines = preview::kMaxPaperLength / preview::kLineSpacing;
    EXPECT_FALSE(preview::renderJob(std::string(lines, '\n')).image.isNull());
    const preview::LabelPreview tooLong = preview::renderJob(std::string(lines + 1, '\n'));
    EXPECT_TRUE(tooLong.image.isNull());
    EXPECT_EQ(tooLong.check, "Pratinjau gagal: kertas lebih dari " +
                                 std::to_string(preview::kMaxPaperLength) + " titik");
}

// An empty job draws nothing and leaves the check line empty, so nothing is reported as wrong.
TEST(ReaderLimits, EmptyJobDrawsNothing) {
    const preview::LabelPreview empty = preview::renderJob("");
    EXPECT_TRUE(empty.image.isNull());
    EXPECT_EQ(empty.check, "");
}

}  // namespace
}  // namespace kalvor
