// Labels sent as pictures: the pictures are read back from the job's bytes
// by the tests' own reading of the printers' references (sent_pictures.h),
// written as PBM, loaded by Qt's PBM reader and decoded by zbar; the
// commands' bytes against literal rows of Epson's and TSC's references;
// and the copies of a label sent as the same bytes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/check/run_check.h"
#include "printing/languages/escpos_picture.h"
#include "printing/languages/profile_job.h"
#include "printing/languages/tspl_labels.h"
#include "printing/raster/raster.h"
#include "tests/printing/preview/zbar_reader.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/product_row.h"
#include "tests/support/sent_pictures.h"

namespace kalvor {
namespace {

using testing::hex;
using testing::SentPicture;

struct SymbologyCase {
    std::string name;
    std::string codeWord;
    std::string code;
    std::string scanned;  // what zbar reads: EAN and UPC with their check digit
};

void PrintTo(const SymbologyCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<SymbologyCase> kSymbologies{
    {"Ean13", "ean13", "5901234123457", "5901234123457"},
    {"Ean13WithoutCheckDigit", "ean13", "590123412345", "5901234123457"},
    {"Ean8", "ean8", "55123457", "55123457"},
    {"UpcA", "upca", "036000291452", "036000291452"},
    {"Code39", "code39", "KV-1", "KV-1"},
    {"Codabar", "codabar", "A40156B", "A40156B"},
};

enum class Printer { EscPosRoll, EscPosLabels, Tspl };

PrinterProfile pictureProfile(Printer printer, int dpi) {
    PrinterProfile profile;
    profile.dpi = dpi;
    profile.pictureForm = true;
    if (printer == Printer::Tspl) {
        profile.language = PrinterLanguage::Tspl;
    }
    if (printer != Printer::EscPosRoll) {
        profile.stock = {StockKind::Gap, 50, 30, 2, 1, 0, 0};
    }
    return profile;
}

LabelRun run(std::string codeWord, std::string code, int height = 80, int count = 1) {
    LabelRun run;
    run.count = count;
    run.code = std::move(code);
    run.barcode = {std::move(codeWord), height, std::nullopt};
    run.titles = {"Kopi Susu"};
    run.notes = {"Rp 5.000"};
    return run;
}

// The first label's picture as the printer gets it.
SentPicture sentPicture(const std::string& bytes, const PrinterProfile& profile) {
    if (profile.language == PrinterLanguage::Tspl) {
        const std::vector<SentPicture> bitmaps = testing::tsplBitmaps(bytes);
        return bitmaps.empty() ? SentPicture{} : bitmaps.front();
    }
    return testing::stackedBands(testing::escposBands(bytes));
}

std::vector<testing::ScannedCode> scanned(const std::string& pbm) {
    QImage image;
    if (!image.loadFromData(QByteArray(pbm.data(), static_cast<qsizetype>(pbm.size())), "PBM")) {
        return {};
    }
    return testing::scanCodes(image);
}

using ScanCase = std::tuple<SymbologyCase, Printer, int>;

std::string scanCaseName(const ScanCase& c) {
    static const char* const kPrinters[]{"EscPosRoll", "EscPosLabels", "Tspl"};
    return std::get<0>(c).name + "_" + kPrinters[static_cast<int>(std::get<1>(c))] + "_" +
           std::to_string(std::get<2>(c));
}

class SentPictureScans : public ::testing::TestWithParam<ScanCase> {};

TEST_P(SentPictureScans, AsItsCode) {
    const auto& [symbology, printer, dpi] = GetParam();
    const PrinterProfile profile = pictureProfile(printer, dpi);
    const std::string bytes = composedJob(run(symbology.codeWord, symbology.code), profile);

    const SentPicture picture = sentPicture(bytes, profile);
    ASSERT_GT(picture.height, 0);
    const auto codes = scanned(testing::pbm(picture));

    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.front().data, symbology.scanned);
}

INSTANTIATE_TEST_SUITE_P(Everywhere, SentPictureScans,
                         ::testing::Combine(::testing::ValuesIn(kSymbologies),
                                            ::testing::Values(Printer::EscPosRoll,
                                                              Printer::EscPosLabels, Printer::Tspl),
                                            ::testing::Values(203, 300)),
                         [](const auto& info) { return scanCaseName(info.param); });

// A band's rows end inside the bars: the rows on both sides of the
// boundary, from two commands, read as one barcode.
TEST(SentPictureBands, BoundaryInsideTheBarsStillScans) {
    const PrinterProfile profile = pictureProfile(Printer::EscPosRoll, 203);
    const LabelRun label = run("ean13", "5901234123457", 200);
    const std::vector<SentPicture> bands = testing::escposBands(composedJob(label, profile));
    ASSERT_GE(bands.size(), 3u);
    const check::LabelLayout layout = check::pictureLayout(label, label.code, profile);
    const int barsTop = layout.barcode->y;
    const int barsBottom = barsTop + layout.barcode->height;
    const auto boundary = std::find_if(bands.begin() + 1, bands.end(), [&](const SentPicture& b) {
        return b.y - 12 >= barsTop && b.y + 12 <= barsBottom;
    });
    ASSERT_NE(boundary, bands.end()) << "no band boundary inside the bars";

    const SentPicture picture = testing::stackedBands(bands);
    const auto codes = scanned(testing::pbm(picture, boundary->y - 12, 24));

    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.front().data, "5901234123457");
}

// Every band is at most 255 rows (yH 0) and at most 4 KB of rows.
TEST(SentPictureBands, FitSmallReceiveBuffers) {
    for (const int paper : {58, 80}) {
        PrinterProfile profile = pictureProfile(Printer::EscPosRoll, 203);
        profile.stock.widthMm = paper;
        for (const SentPicture& band :
             testing::escposBands(composedJob(run("ean13", "5901234123457", 250), profile))) {
            EXPECT_LE(band.height, 255);
            EXPECT_LE(band.bytesPerRow * band.height, 4096);
            EXPECT_EQ(band.bytesPerRow, paper == 80 ? 72 : 48);
        }
    }
}

struct CommandRow {
    std::string name;
    raster::Raster picture;
    std::string bytes;
};

void PrintTo(const CommandRow& c, std::ostream* out) {
    *out << c.name;
}

raster::Raster picture(int width, int height, std::vector<std::uint8_t> rows) {
    raster::Raster r(width, height);
    r.bits = std::move(rows);
    return r;
}

// TSC's TSPL/TSPL2 manual: BITMAP X,Y,width (bytes),height (dots),mode,data,
// and in the data a 0 bit prints a dot.
TEST(TsplBitmap, ParametersAndBitSenseAsTheManualGivesThem) {
    const raster::Raster r = picture(16, 2, {0xF0, 0x0F, 0x00, 0xFF});
    EXPECT_EQ(bitmapCommand(10, 20, r), "BITMAP 10,20,2,2,0," + hex("0F F0 FF 00") + "\r\n");
}

TEST(TsplBitmap, EmptyPictureSendsNothing) {
    EXPECT_EQ(bitmapCommand(0, 0, raster::Raster(0, 0)), "");
    EXPECT_EQ(bitmapCommand(0, 0, raster::Raster(16, 0)), "");
}

std::string bands(const raster::Raster& r) {
    std::string bytes;
    appendRasterBands(r, [&bytes](std::string_view part) { bytes += part; });
    return bytes;
}

// Epson's ESC/POS reference: GS v 0 is 1D 76 30 m xL xH yL yH d1...dk, m 0
// the normal mode, (xL + xH x 256) bytes across and (yL + yH x 256) dots down.
class RasterBands : public ::testing::TestWithParam<CommandRow> {};

TEST_P(RasterBands, AsEpsonsReferenceWritesThem) {
    EXPECT_EQ(bands(GetParam().picture), GetParam().bytes);
}

std::string zeros(std::size_t count) {
    return std::string(count, '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RasterBands,
    ::testing::Values(CommandRow{"TwoDots", picture(8, 2, {0x80, 0x01}),
                                 hex("1D 76 30 00 01 00 02 00 80 01")},
                      CommandRow{"Receipt80OneBand", raster::Raster(576, 56),
                                 hex("1D 76 30 00 48 00 38 00") + zeros(72 * 56)},
                      CommandRow{"Receipt80TwoBands", raster::Raster(576, 60),
                                 hex("1D 76 30 00 48 00 38 00") + zeros(72 * 56) +
                                     hex("1D 76 30 00 48 00 04 00") + zeros(72 * 4)},
                      CommandRow{"Receipt58", raster::Raster(384, 85),
                                 hex("1D 76 30 00 30 00 55 00") + zeros(48 * 85)},
                      CommandRow{"NarrowPictureAt255Rows", raster::Raster(16, 300),
                                 hex("1D 76 30 00 02 00 FF 00") + zeros(2 * 255) +
                                     hex("1D 76 30 00 02 00 2D 00") + zeros(2 * 45)},
                      CommandRow{"Empty", raster::Raster(576, 0), ""}),
    [](const auto& info) { return info.param.name; });

std::string repeated(const std::string& bytes, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += bytes;
    }
    return all;
}

std::size_t occurrences(const std::string& bytes, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t pos = bytes.find(word); pos != std::string::npos;
         pos = bytes.find(word, pos + 1)) {
        ++count;
    }
    return count;
}

TEST(PictureCopies, EscPosRepeatsTheOneLabelsBytes) {
    PrinterProfile profile = pictureProfile(Printer::EscPosRoll, 203);
    LabelRun label = run("ean13", "5901234123457");
    label.spacing = 2;
    const std::string one = composedJob(label, profile);
    label.count = 999;

    EXPECT_EQ(composedJob(label, profile), repeated(one, 999));
}

TEST(PictureCopies, TsplPrintsOneRowWithItsCount) {
    PrinterProfile profile = pictureProfile(Printer::Tspl, 203);
    const std::string job = composedJob(run("ean13", "5901234123457", 80, 999), profile);
    EXPECT_EQ(occurrences(job, "BITMAP "), 1u);
    EXPECT_EQ(occurrences(job, "\r\nCLS\r\n"), 1u);
    EXPECT_NE(job.find("\r\nPRINT 999\r\n"), std::string::npos);
}

TEST(PictureCopies, TsplThreeAcrossPrintsARowOfThreeAThirdAsOften) {
    PrinterProfile profile = pictureProfile(Printer::Tspl, 203);
    profile.stock = {StockKind::Gap, 33, 15, 2, 3, 2, 0};
    const std::string job = composedJob(run("ean8", "55123457", 40, 999), profile);
    const std::vector<SentPicture> bitmaps = testing::tsplBitmaps(job);
    ASSERT_EQ(bitmaps.size(), 3u);
    EXPECT_EQ(bitmaps[0].x, 0);
    EXPECT_EQ(bitmaps[1].x, profile.dots(35));
    EXPECT_EQ(bitmaps[2].x, profile.dots(70));
    EXPECT_EQ(bitmaps[0].rows, bitmaps[2].rows);
    EXPECT_NE(job.find("\r\nPRINT 333\r\n"), std::string::npos);
}

// Numbered labels differ: each is drawn with its own number.
TEST(PictureCopies, NumberedLabelsAreEachTheirOwn) {
    PrinterProfile profile = pictureProfile(Printer::Tspl, 203);
    LabelRun label = run("code39", "100", 60, 2);
    label.numbers = Parsed<LabelNumbers>(LabelNumbers(label.code));
    const std::vector<SentPicture> bitmaps = testing::tsplBitmaps(composedJob(label, profile));
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_NE(bitmaps[0].rows, bitmaps[1].rows);
    EXPECT_EQ(scanned(testing::pbm(bitmaps[1])).at(0).data, "101");
}

// A product list's products each drawn with their own code and name, the
// copies of one repeated.
TEST(PictureProductList, EachProductItsOwnPicture) {
    MemoryFields page;
    page.setText(field::cbxtipe, "Code 39");
    page.setText(field::edtinggi, "60");
    page.setText(field::edLebar, "0");
    page.setText(field::edSpasi, "0");
    page.setText(field::edJudulUlang, "");
    const std::vector<ProductRow> rows{
        testing::productRow("KV-1", "Kopi", std::nullopt, "2"),
        testing::productRow("KV-2", "Teh", std::nullopt, "1"),
    };
    const PrinterProfile profile = pictureProfile(Printer::Tspl, 203);
    const std::vector<SentPicture> bitmaps =
        testing::tsplBitmaps(composedProductList(page, rows, profile));
    ASSERT_EQ(bitmaps.size(), 2u);  // the first product's row, PRINT 2, then the second's
    EXPECT_EQ(scanned(testing::pbm(bitmaps[0])).at(0).data, "KV-1");
    EXPECT_EQ(scanned(testing::pbm(bitmaps[1])).at(0).data, "KV-2");
}

// What follows each label is what follows it in text: the blank lines, or
// on labels GS FF; the job ends with the cut when chosen.
struct AfterCase {
    std::string name;
    Printer printer;
    bool feed;
    bool cut;
    int spacing;
    std::string tail;
};

void PrintTo(const AfterCase& c, std::ostream* out) {
    *out << c.name;
}

class AfterThePicture : public ::testing::TestWithParam<AfterCase> {};

TEST_P(AfterThePicture, AsInText) {
    const AfterCase& c = GetParam();
    PrinterProfile profile = pictureProfile(c.printer, 203);
    profile.feedToNextLabel = c.feed;
    profile.cutAtEnd = c.cut;
    LabelRun label = run("ean8", "55123457");
    label.spacing = c.spacing;
    const std::string bytes = composedJob(label, profile);
    const std::vector<SentPicture> sent = testing::escposBands(bytes);
    ASSERT_FALSE(sent.empty());
    std::size_t end = 0;
    for (std::size_t pos = 0, i = 0; i < sent.size(); ++i) {
        pos = bytes.find(std::string("\x1D\x76\x30", 3), pos);
        end = pos + 8 + static_cast<std::size_t>(sent[i].bytesPerRow) * sent[i].height;
        pos = end;
    }
    EXPECT_EQ(bytes.substr(end), c.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AfterThePicture,
    ::testing::Values(
        AfterCase{"RollBlankLines", Printer::EscPosRoll, false, false, 2, hex("0D 0A 0D 0A")},
        AfterCase{"RollNoBlankLines", Printer::EscPosRoll, false, false, 0, ""},
        AfterCase{"RollFeedLeftAlone", Printer::EscPosRoll, true, false, 1, hex("0D 0A")},
        AfterCase{"LabelsFeed", Printer::EscPosLabels, true, false, 3, hex("1D 0C")},
        AfterCase{"LabelsFeedAndCut", Printer::EscPosLabels, true, true, 0,
                  hex("1D 0C 1D 56 42 00")},
        AfterCase{"RollCut", Printer::EscPosRoll, false, true, 1, hex("0D 0A 1D 56 42 00")}),
    [](const auto& info) { return info.param.name; });

// Every character of a title is drawn as it is, whatever a printer's code
// page: each draws differently from its plain neighbour and from a
// character the typeface lacks.
TEST(PictureText, EveryCharacterDrawnAsItIs) {
    const PrinterProfile profile = pictureProfile(Printer::EscPosRoll, 203);
    const auto drawn = [&](const std::string& title) {
        LabelRun label = run("ean8", "55123457");
        label.titles = {title};
        label.notes = {};
        return sentPicture(composedJob(label, profile), profile).rows;
    };
    const auto plain = drawn("Kafe");
    EXPECT_NE(drawn("Kafé"), plain);
    EXPECT_NE(drawn("Kafe \u20AC"), drawn("Kafe ?"));
    EXPECT_NE(drawn("\u201CKafe\u201D"), drawn("\"Kafe\""));
}

// A picture draws the typed characters itself: the profile's code page
// changes neither the picture nor the job (no ESC t, no CODEPAGE), and the
// check names no character the page lacks.
TEST(PictureText, TheCodePageChangesNothing) {
    for (const Printer printer : {Printer::EscPosRoll, Printer::Tspl}) {
        PrinterProfile typed = pictureProfile(printer, 203);
        LabelRun label = run("ean8", "55123457");
        label.titles = {"Caf\u00E9 \u20AC \u201Cok\u201D"};
        PrinterProfile paged = typed;
        paged.codePage = printer == Printer::Tspl ? CodePage::Windows1252 : CodePage::Pc858;
        const std::string job = composedJob(label, paged);
        EXPECT_EQ(job, composedJob(label, typed));
        EXPECT_EQ(job.find("CODEPAGE"), std::string::npos);
        EXPECT_NE(job.substr(0, 2), std::string("\x1Bt"));
        EXPECT_EQ(check::runCheck(label, paged), "");
    }
}

}  // namespace
}  // namespace kalvor
