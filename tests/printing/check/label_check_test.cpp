// The label check on a TSPL or ZPL printer: a barcode or the whole label
// too big for the label, named with both sizes, and a check digit the
// printer replaces; each makes printing ask first. A text no size holds is
// cut and named, and prints. ESC/POS on label stock: the same sizes as the
// receipt printer prints them, in the check line. Sizes are worked out here
// from the label in dots (203 dpi) and each symbology's elements.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/check/label_check.h"
#include "printing/check/label_layout.h"
#include "printing/check/product_check.h"
#include "printing/check/run_check.h"
#include "printing/check/unreadable_run.h"
#include "printing/label_run.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

PrinterProfile tspl(LabelStock stock) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = stock;
    return profile;
}

PrinterProfile zpl(LabelStock stock) {
    PrinterProfile profile = tspl(stock);
    profile.language = PrinterLanguage::Zpl;
    return profile;
}

const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
const LabelStock k25x15FourAcross{StockKind::Gap, 25, 15, 2, 4, 2, 0};

LabelRun run(std::string codeWord, std::string code, int height,
             std::optional<int> width = std::nullopt) {
    LabelRun run;
    run.count = 1;
    run.code = std::move(code);
    run.barcode = {std::move(codeWord), height, std::nullopt};
    if (width) {
        run.barcode.width = *width;
    }
    return run;
}

LabelRun titled(LabelRun run, std::string title) {
    run.titles = {std::move(title)};
    return run;
}

struct LabelCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
    std::string check;  // labelCheck's line; empty: it fits
    bool asks = true;   // whether printing asks first; a cut text only says so
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<LabelCase> labelCases() {
    return {
        {"Fits", titled(run("ean13", "590123412345", 80), "Kopi"), tspl(k40x30), ""},
        // "*KV-1234567*": 12 characters of 6 narrow (3 dots) and 3 wide (8)
        // elements, 11 narrow gaps, 10 narrow quiet modules each side: 597
        // dots, 74.7 mm; the label is 320 dots.
        // At 1 dot the bars are 193 dots with their quiet zones.
        {"BarcodeWiderThanTheLabel", run("code39", "KV-1234567", 80, 3), tspl(k40x30),
         "Barcode lebih lebar dari label (74.7 mm > 40 mm): kecilkan Lebar ke 1"},
        // 26 characters of font 1 (8 dots) are 208 dots, the label 200: the
        // title wraps after "SOFTWARE".
        {"TextWiderThanTheLabelWraps", titled(run("code39", "", 40), "TOLVAN SOFTWARE INDONESIA!"),
         tspl(k25x15FourAcross), ""},
        // Two lines of 25 cells hold 50 of 60 characters; the label prints
        // them.
        {"TextNoSizeHoldsIsCut", titled(run("code39", "", 40), std::string(60, 'K')),
         tspl(k25x15FourAcross), "Judul 1 dipotong: 50 huruf", false},
        // 250 dots of bars and 20 of digits on a label of 240.
        {"ContentTallerThanTheLabel", run("ean13", "590123412345", 250), tspl(k40x30),
         "Isi label lebih tinggi dari label (33.8 mm > 30 mm)"},
        {"WrongCheckDigitSaysWhatPrints", run("ean13", "5901234123450", 80), tspl(k40x30),
         "Digit cek salah: seharusnya 7, dicetak 5901234123457"},
        // ZPL measures texts in font 0's cells, the smallest 10 dots wide: 20
        // a line of 200 dots where TSPL's font 1 holds 25.
        {"ZplTextNoSizeHoldsIsCut", titled(run("code39", "", 40), std::string(60, 'K')),
         zpl(k25x15FourAcross), "Judul 1 dipotong: 40 huruf", false},
        {"ZplTextFitsInTspl", titled(run("code39", "", 40), "KOPI SUSU GULA AREN 1"),
         tspl(k25x15FourAcross), ""},
        // The bars and the interpretation line's 20 dots on a label of 240.
        {"ZplContentTallerThanTheLabel", run("ean13", "590123412345", 250), zpl(k40x30),
         "Isi label lebih tinggi dari label (33.8 mm > 30 mm)"},
        {"ZplWrongCheckDigitSaysWhatPrints", run("ean13", "5901234123450", 80), zpl(k40x30),
         "Digit cek salah: seharusnya 7, dicetak 5901234123457"},
        {"ZplBarcodeWiderThanTheLabel", run("code39", "KV-1234567", 80, 3), zpl(k40x30),
         "Barcode lebih lebar dari label (74.7 mm > 40 mm): kecilkan Lebar ke 1"},
        // 317 dots of bars fit the 384 of 58 mm paper, and the 320 of an
        // ESC/POS label, which has no quiet zones of the program's; with them
        // they would not fit a TSPL label of 320.
        {"EscPosHasNoQuietZones", run("code39", "KV-123456", 80, 2),
         [] {
             PrinterProfile profile;
             profile.stock = k40x30;
             return profile;
         }(),
         ""},
    };
}

class LabelCheck : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelCheck, NamesWhatDoesNotFit) {
    EXPECT_EQ(check::labelCheck(GetParam().run, GetParam().profile), GetParam().check);
}

// What the check line says makes printing ask, with the same words.
TEST_P(LabelCheck, AsksBeforePrintingExactlyWhenItSaysSomething) {
    const LabelCase& c = GetParam();
    const auto reason = check::unreadableRun(c.run, c.profile);
    if (c.check.empty() || !c.asks) {
        EXPECT_EQ(reason, std::nullopt);
    } else {
        EXPECT_EQ(reason, c.check);
    }
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelCheck, ::testing::ValuesIn(labelCases()),
                         [](const auto& info) { return info.param.name; });

PrinterProfile escpos(LabelStock stock) {
    PrinterProfile profile;
    profile.stock = stock;
    return profile;
}

LabelRun noted(LabelRun run, std::string note) {
    run.notes = {std::move(note)};
    return run;
}

// A receipt printer on label stock prints a label as on its paper: every
// text a line of 30 dots for each paper line it fills (32 characters of 12
// dots on the 58 mm paper), the bars at their height with the digits a line
// below. It is judged against one label of the stock; a roll is not.
std::vector<LabelCase> escposLabelCases() {
    const LabelStock k40x15{StockKind::Gap, 40, 15, 2, 1, 0, 0};
    const LabelStock k25x30{StockKind::Gap, 25, 30, 2, 1, 0, 0};
    const LabelStock k50x5{StockKind::Gap, 50, 5, 2, 1, 0, 0};
    const LabelRun priced = noted(titled(run("ean13", "590123412345", 80), "Kopi"), "Rp 5.000");
    return {
        // 30 + 80 + 30 + 30 dots: 170, 21.3 mm, on a label of 120.
        {"ContentTallerThanTheLabel", priced, escpos(k40x15),
         "Isi label lebih tinggi dari label (21.3 mm > 15 mm)"},
        {"FitsATallerLabel", priced, escpos(k40x30), ""},
        // Forty characters fill two lines of the paper: 60 dots on 40.
        {"WrappedTitleTakesTwoLines", titled(run("code39", "", 40), std::string(40, 'K')),
         escpos(k50x5), "Isi label lebih tinggi dari label (7.5 mm > 5 mm)"},
        // Twenty characters are 240 dots, 30 mm, on a label of 200.
        {"TitleWiderThanTheLabel", titled(run("code39", "", 40), "KOPI SUSU GULA AREN1"),
         escpos(k25x30), "Judul 1 lebih lebar dari label (30 mm > 25 mm)"},
        {"NoteWiderThanTheLabel", noted(run("code39", "", 40), "KOPI SUSU GULA AREN1"),
         escpos(k25x30), "Catatan 1 lebih lebar dari label (30 mm > 25 mm)"},
        // Bars of 317 dots, 39.7 mm, on a label of 200.
        {"BarsWiderThanTheLabel", run("code39", "KV-123456", 80, 2), escpos(k25x30),
         "Barcode lebih lebar dari label (39.7 mm > 25 mm)"},
        // Three columns on the profile: still one label across is printed
        // and judged.
        {"OneLabelAcross", priced, escpos({StockKind::Gap, 40, 15, 2, 3, 2, 0}),
         "Isi label lebih tinggi dari label (21.3 mm > 15 mm)"},
        {"RollHasNoLabel", run("ean13", "590123412345", 250), escpos({}), ""},
    };
}

class EscPosLabelCheck : public ::testing::TestWithParam<LabelCase> {};

TEST_P(EscPosLabelCheck, NamesWhatDoesNotFitOneLabel) {
    EXPECT_EQ(check::labelCheck(GetParam().run, GetParam().profile), GetParam().check);
}

// The run's check line says it after the paper's own check.
TEST_P(EscPosLabelCheck, IsPartOfTheRunsCheckLine) {
    const LabelCase& c = GetParam();
    const std::string paper = check::runCheck(c.run, check::escposPaper(c.profile));
    EXPECT_EQ(check::runCheck(c.run, c.profile), check::joinedChecks(paper, c.check));
}

INSTANTIATE_TEST_SUITE_P(Labels, EscPosLabelCheck, ::testing::ValuesIn(escposLabelCases()),
                         [](const auto& info) { return info.param.name; });

struct ReadableCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
    int readableHeight;
};

void PrintTo(const ReadableCase& c, std::ostream* out) {
    *out << c.name;
}

PrinterProfile at300(PrinterProfile profile) {
    profile.dpi = 300;
    return profile;
}

// The room the layout keeps below the bars for the digits. ZPL's line grows
// with ^BY's module: 10 dots a module for Code 39 and Codabar, 7.5 for EAN
// and UPC (as zpl-renderer-js draws them), never less than 20 dots at 203
// dpi and 28 at 300. TSPL's digits are font 2, whatever the module.
std::vector<ReadableCase> readableCases() {
    const LabelStock k80x40{StockKind::Gap, 80, 40, 2, 1, 0, 0};
    return {
        {"ZplCode39Module2", run("code39", "K1", 50, 2), zpl(k80x40), 20},
        {"ZplCode39Module3", run("code39", "K1", 50, 3), zpl(k80x40), 30},
        {"ZplCode39Module4", run("code39", "K1", 50, 4), zpl(k80x40), 40},
        {"ZplCodabarModule4", run("codabar", "A1B", 50, 4), zpl(k80x40), 40},
        {"ZplEan13Module2", run("ean13", "590123412345", 50, 2), zpl(k80x40), 20},
        {"ZplEan13Module3", run("ean13", "590123412345", 50, 3), zpl(k80x40), 23},
        {"ZplEan13Module4", run("ean13", "590123412345", 50, 4), zpl(k80x40), 30},
        {"ZplUpcAModule4", run("upca", "03600029145", 50, 4), zpl(k80x40), 30},
        {"Zpl300Code39Default", run("code39", "K1", 50), at300(zpl(k80x40)), 30},
        {"Zpl300Ean13Default", run("ean13", "590123412345", 50), at300(zpl(k80x40)), 28},
        {"Zpl300Ean13Module4", run("ean13", "590123412345", 50, 4), at300(zpl(k80x40)), 30},
        {"TsplModule4", run("code39", "K1", 50, 4), tspl(k80x40), 20},
        {"Tspl300Module4", run("code39", "K1", 50, 4), at300(tspl(k80x40)), 28},
    };
}

class ReadableHeight : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadableHeight, IsWhatThePrinterDrawsBelowTheBars) {
    const ReadableCase& c = GetParam();
    const check::LabelLayout layout = check::labelLayout(c.run, c.run.code, c.profile);
    ASSERT_TRUE(layout.barcode);
    EXPECT_EQ(layout.barcode->readableHeight, c.readableHeight);
    // A barcode alone: the label's content ends with its digits, however far
    // down the spare room puts it.
    EXPECT_EQ(layout.contentHeight - layout.barcode->y,
              c.run.barcode.height.value() + c.readableHeight);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ReadableHeight, ::testing::ValuesIn(readableCases()),
                         [](const auto& info) { return info.param.name; });

TEST(LabelCheckLine, IsPartOfTheRunsCheckLine) {
    EXPECT_EQ(check::runCheck(run("ean13", "590123412345", 250), tspl(k40x30)),
              "Isi label lebih tinggi dari label (33.8 mm > 30 mm)");
}

// The ESC/POS 8-bit limit does not exist on TSPL: a height of 300 dots is
// only too tall for a 30 mm label.
TEST(LabelCheckLine, KnowsNoEscPosSizeLimit) {
    const LabelStock tall{StockKind::Gap, 40, 60, 2, 1, 0, 0};
    EXPECT_EQ(check::runCheck(run("ean13", "590123412345", 300), tspl(tall)), "");
}

// ZPL prints UTF-8 text as typed, under ^CI28; TSPL's built-in fonts do not.
TEST(LabelCheckLine, ZplPrintsTextOutsideAscii) {
    const LabelRun cafe = titled(run("ean13", "590123412345", 80), "Caf\xC3\xA9");
    EXPECT_EQ(check::runCheck(cafe, zpl(k40x30)), "");
    EXPECT_NE(check::runCheck(cafe, tspl(k40x30)), "");
    // Set to Windows-1252 (^CI27), it names what that page lacks.
    PrinterProfile page = zpl(k40x30);
    page.codePage = CodePage::Windows1252;
    EXPECT_EQ(check::runCheck(cafe, page), "");
    EXPECT_EQ(check::runCheck(titled(run("ean13", "590123412345", 80), "Kop\xC4\x81"), page),
              "Huruf \xC4\x81 tidak ada di Windows-1252, tercetak sebagai ?");
}

// A Urut run is judged on its last number too: 9 labels from 99999999
// reach 100000007, one character longer.
TEST(LabelCheckLine, JudgesANumberedRunsLongestNumber) {
    const LabelStock narrow{StockKind::Gap, 33, 15, 2, 1, 0, 0};
    LabelRun numbered = run("code39", "99999999", 40);
    numbered.count = 9;
    numbered.numbers = Parsed<LabelNumbers>(LabelNumbers(numbered.code));
    // Characters of 6 narrow (2 dots) and 3 wide (5) elements, narrow gaps,
    // quiet zones of 20 dots each side: "*99999999*" is 328 dots, 41 mm,
    // "*100000007*" 357 dots, 44.7 mm; the label is 264.
    EXPECT_EQ(check::labelCheck(numbered, tspl(narrow)),
              "Barcode lebih lebar dari label (41 mm > 33 mm): kecilkan Lebar ke 1; "
              "Barcode lebih lebar dari label (44.7 mm > 33 mm): kecilkan Lebar ke 1");
}

// A product list on a TSPL printer leaves out, unless ticked back in, the
// row whose label would not print as typed, and says why: "*KV-1*" is 212
// dots with its quiet zones, "*KV-1234567*" 386 (48.3 mm), the label 320.
TEST(LabelCheckProductList, LeavesOutARowTooWideForTheLabel) {
    MemoryFields page;
    page.setText(field::cbxtipe, "Code 39");
    page.setText(field::edtinggi, "40");
    page.setText(field::edLebar, "2");
    page.setText(field::edJudulUlang, "");
    const std::vector<ProductRow> rows{
        testing::productRow("KV-1", std::nullopt, std::nullopt, "1"),
        testing::productRow("KV-1234567", std::nullopt, std::nullopt, "1"),
    };
    const auto checked = check::checkProductList(rows, page, tspl(k40x30));
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_FALSE(checked[0].leftOut()) << checked[0].problem;
    EXPECT_TRUE(checked[1].leftOut());
    EXPECT_EQ(check::leftOutReason(checked[1]),
              "Barcode lebih lebar dari label (48.3 mm > 40 mm): kecilkan Lebar ke 1");
}

struct LongNameCase {
    std::string name;
    PrinterProfile profile;
    std::string lebar;
    std::string problem;  // the row's check
    bool leftOut;
};

void PrintTo(const LongNameCase& c, std::ostream* out) {
    *out << c.name;
}

// A name of 35 characters, the field's most, under an EAN 13 of Tinggi 80
// (100 dots with its digits). It wraps where the label has room; on a 15 mm
// label (120 dots) only one line of the smallest size fits above the
// barcode, cut to its cells (ZPL's are 10 dots, TSPL's 8; a space that
// ends a line is not printed). Only a barcode
// that does not fit leaves the row out.
std::vector<LongNameCase> longNameCases() {
    const LabelStock k33x15{StockKind::Gap, 33, 15, 2, 3, 2, 0};
    return {
        {"Zpl40x30Wraps", zpl(k40x30), "0", "", false},
        {"Zpl33x15", zpl(k33x15), "0", "Nama dipotong: 26 huruf", false},
        {"Tspl33x15", tspl(k33x15), "0", "Nama dipotong: 33 huruf", false},
        {"Zpl25x15", zpl(k25x15FourAcross), "1", "Nama dipotong: 20 huruf", false},
        {"Tspl25x15DefaultWidth", tspl(k25x15FourAcross), "0",
         "Barcode lebih lebar dari label (28.3 mm > 25 mm): kecilkan Lebar ke 1; "
         "Nama dipotong: 24 huruf",
         true},
    };
}

class LongNameRow : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(LongNameRow, IsCutNotLeftOut) {
    const LongNameCase& c = GetParam();
    MemoryFields page;
    page.setText(field::cbxtipe, "EAN 13");
    page.setText(field::edtinggi, "80");
    page.setText(field::edLebar, c.lebar);
    const std::vector<ProductRow> rows{testing::productRow(
        "8995232700427", "SUSU KENTAL MANIS COKLAT KALENG 370", std::nullopt, "1")};
    const check::CheckedProduct checked = check::checkProductList(rows, page, c.profile).at(0);
    EXPECT_EQ(checked.problem, c.problem);
    EXPECT_EQ(checked.leftOut(), c.leftOut);
}

INSTANTIATE_TEST_SUITE_P(Presets, LongNameRow, ::testing::ValuesIn(longNameCases()),
                         [](const auto& info) { return info.param.name; });

// An ESC/POS printer sent pictures is judged as the picture is drawn, on
// its roll's printed width: its barcode command's 8-bit height does not
// matter, a typed check digit is replaced as on a label printer, and bars
// wider than the roll are named.
TEST(LabelCheckLine, PicturesOnAReceiptPrinterAreJudgedAsLabels) {
    PrinterProfile picture = defaultProfile(58);
    picture.pictureForm = true;
    const LabelRun tall = run("ean13", "590123412345", 300);
    EXPECT_NE(check::runCheck(tall, defaultProfile(58)), "");
    EXPECT_EQ(check::runCheck(tall, picture), "");

    const LabelRun wrongDigit = run("ean13", "5901234123450", 80);
    const std::string replaced = "Digit cek salah: seharusnya 7, dicetak 5901234123457";
    EXPECT_EQ(check::runCheck(wrongDigit, picture), replaced);
    EXPECT_EQ(check::unreadableRun(wrongDigit, picture), replaced);
    EXPECT_EQ(check::unreadableQuestion(replaced, picture),
              check::unreadableQuestion(replaced, tspl(k40x30)));

    const LabelRun wide = run("code39", "KV-1234567890", 80, 3);
    EXPECT_NE(check::runCheck(wide, picture).find("Barcode lebih lebar dari label ("),
              std::string::npos)
        << check::runCheck(wide, picture);
}

// A picture draws a character a cell: "Café" takes four cells, centred as
// four, where the TSPL text form sends five bytes.
TEST(PictureLayout, MeasuresTextACharacterACell) {
    PrinterProfile picture = tspl(k40x30);
    picture.pictureForm = true;
    LabelRun cafe = titled(run("ean13", "590123412345", 80), "Caf\xC3\xA9");
    cafe.centred = true;
    const check::LaidText drawn = check::pictureLayout(cafe, cafe.code, picture).titles.at(0);
    const int cell = drawn.font->width(picture.dpi);
    EXPECT_EQ(drawn.width, 4 * cell);
    EXPECT_EQ(drawn.x, (picture.dots(40) - 4 * cell) / 2);
    const check::LaidText sent = check::labelLayout(cafe, cafe.code, tspl(k40x30)).titles.at(0);
    EXPECT_EQ(sent.width, 5 * sent.font->width(picture.dpi));
}

TEST(LabelQuestion, SaysTheLabelPrintsOtherThanTyped) {
    EXPECT_EQ(check::unreadableQuestion("Digit cek salah: seharusnya 7, dicetak 5901234123457",
                                        tspl(k40x30)),
              "Label ini tidak tercetak seperti yang diketik: Digit cek salah: seharusnya 7, "
              "dicetak 5901234123457. Tetap cetak?");
    EXPECT_EQ(check::unreadableQuestion("x", defaultProfile(80)), check::unreadableQuestion("x"));
}

}  // namespace
}  // namespace kalvor
