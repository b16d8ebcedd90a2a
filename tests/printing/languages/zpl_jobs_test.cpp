// Whole ZPL jobs as the printer gets them, one row per behaviour, and the
// writer's fields against the forms of Zebra's ZPL II Programming Guide.
// Positions are worked out here from the label's size in dots (203 dpi: 8
// dots a millimetre), each symbology's modules and quiet zones, and font 0's
// cells (10 x 16 to 30 x 48 dots at 203 dpi, sent 6/5 as wide).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/symbology.h"
#include "printing/languages/profile_job.h"
#include "printing/languages/zpl_labels.h"
#include "printing/zpl.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

PrinterProfile zplProfile(LabelStock stock, int dpi = 203) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Zpl;
    profile.dpi = dpi;
    profile.stock = stock;
    return profile;
}

const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
const LabelStock k50x30{StockKind::Gap, 50, 30, 2, 1, 0, 0};
const LabelStock k60x40{StockKind::Gap, 60, 40, 2, 1, 0, 0};
const LabelStock k33x15ThreeAcross{StockKind::Gap, 33, 15, 2, 3, 2, 0};
const LabelStock kBlackMark40x30{StockKind::BlackMark, 40, 30, 3, 1, 0, 0};
const LabelStock kRoll80{StockKind::Continuous, 80, 0, 0, 1, 0, 0};

LabelRun run(std::string codeWord, std::string code, int height, int count = 1) {
    LabelRun run;
    run.count = count;
    run.code = std::move(code);
    run.barcode = {std::move(codeWord), height, std::nullopt};
    return run;
}

LabelRun withTexts(LabelRun run, bool centred = false) {
    run.titles = {"Kopi"};
    run.notes = {"Rp 5.000"};
    run.centred = centred;
    return run;
}

LabelRun centred(LabelRun run) {
    run.centred = true;
    return run;
}

LabelRun withTitle(LabelRun run, std::string title) {
    run.titles = {std::move(title)};
    return run;
}

LabelRun withWidth(LabelRun run, int width) {
    run.barcode.width = width;
    return run;
}

LabelRun withSpacing(LabelRun run, int spacing) {
    run.spacing = spacing;
    return run;
}

LabelRun numbered(LabelRun run) {
    run.numbers = Parsed<LabelNumbers>(LabelNumbers(run.code));
    return run;
}

// One format: its set-up line, its fields a line each, ^PQ and ^XZ.
std::string format(const std::string& setUp, const std::vector<std::string>& fields,
                   int copies = 1) {
    std::string text = "^XA" + setUp + "\n";
    for (const std::string& field : fields) {
        text += field + "\n";
    }
    return text + "^PQ" + std::to_string(copies) + "\n^XZ\n";
}

const std::string k40x30SetUp = "^CI28^PW320^LL240^LH0,0^MNY";
// Three 33 mm labels and two 2 mm gaps: 103 mm, 823 dots; 15 mm is 120.
const std::string k103x15SetUp = "^CI28^PW823^LL120^LH0,0^MNY";

struct JobCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
    std::string job;
};

void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.name;
}

// 40 x 30 mm at 203 dpi is 320 x 240 dots. "Kopi" and "Rp 5.000" fit in
// the largest cell (30 x 48, ^A0N,48,36): 48 + gap 4 + bars 80 and line 20
// + 4 + 48 = 204 dots, the 36 left 9 above each part and below the last (a
// barcode alone, 50 and 20, has 85 above it; on a 15 mm label of 120, 40 and
// 20 have 30). EAN 13's bars are 95 modules of 2 dots, with 11 and 7
// modules of quiet zone: 226 dots, centred from 47, the bars from 69.
std::vector<JobCase> jobCases() {
    const std::vector<std::string> ean13Left{"^FO0,9^A0N,48,36^FH^FDKopi^FS",
                                             "^FO22,70^BY2^BEN,80,Y,N^FD590123412345^FS",
                                             "^FO0,183^A0N,48,36^FH^FDRp 5.000^FS"};
    const std::string code39 = "^BY2,2.5^B3N,N,40,Y,N^FDKV-1^FS";
    const std::string kopiIn264 = "^A0N,48,36^FB264,1,0,C^FH^FDKopi^FS";
    return {
        {"Ean13Left", withTexts(run("ean13", "590123412345", 80)), zplProfile(k40x30),
         format(k40x30SetUp, ean13Left)},
        {"Ean13CheckDigitTypedIsLeftToThePrinter", withTexts(run("ean13", "5901234123457", 80)),
         zplProfile(k40x30), format(k40x30SetUp, ean13Left)},
        {"Ean13WrongCheckDigitIsLeftToThePrinter", withTexts(run("ean13", "5901234123450", 80)),
         zplProfile(k40x30), format(k40x30SetUp, ean13Left)},
        // Font 0 is proportional: a centred text is a one-line block as wide
        // as the label, from its left edge, which the printer centres by its
        // own widths (^FB320,1,0,C).
        {"Ean13Centred", withTexts(run("ean13", "590123412345", 80), true), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO0,9^A0N,48,36^FB320,1,0,C^FH^FDKopi^FS",
                              "^FO69,70^BY2^BEN,80,Y,N^FD590123412345^FS",
                              "^FO0,183^A0N,48,36^FB320,1,0,C^FH^FDRp 5.000^FS"})},
        // In a block "\&" breaks the line: a backslash typed is sent as the
        // guide's "\\", and "^" still as its ^FH escape.
        {"CentredBackslashPrintsAsTyped",
         withTitle(withTexts(run("code39", "KV-1", 50), true), "A\\&B^"), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO0,16^A0N,48,36^FB320,1,0,C^FH^FDA\\\\&B_5E^FS",
                              "^FO74,84^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS",
                              "^FO0,174^A0N,48,36^FB320,1,0,C^FH^FDRp 5.000^FS"})},
        // Each column's block starts at its label's left edge, 0, 280 and
        // 559, and is the label's 264 dots wide.
        {"CentredThreeAcross", centred(withTitle(run("code39", "KV-1", 40, 3), "Kopi")),
         zplProfile(k33x15ThreeAcross),
         format(k103x15SetUp,
                {"^FO0,2" + kopiIn264, "^FO46,56" + code39, "^FO280,2" + kopiIn264,
                 "^FO326,56" + code39, "^FO559,2" + kopiIn264, "^FO605,56" + code39})},
        {"Ean8WithCheckDigit", run("ean8", "55123457", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO14,85^BY2^B8N,50,Y,N^FD5512345^FS"})},
        {"Ean8WithoutCheckDigit", run("ean8", "5512345", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO14,85^BY2^B8N,50,Y,N^FD5512345^FS"})},
        {"UpcAWithCheckDigit", run("upca", "036000291452", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO18,85^BY2^BUN,50,Y,N^FD03600029145^FS"})},
        {"UpcAWithoutCheckDigit", run("upca", "03600029145", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO18,85^BY2^BUN,50,Y,N^FD03600029145^FS"})},
        // Narrow 2, wide 5: the ratio 2.5; the quiet zone 10 narrow elements.
        {"Code39NarrowTwoWideFive", run("code39", "KV-1", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO20,85^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        // Narrow 3, wide 8: 2.67, to a tenth 2.7, which the printer draws 8 dots.
        {"Code39Lebar3", withWidth(run("code39", "KV-1", 50), 3), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO30,80^BY3,2.7^B3N,N,50,Y,N^FDKV-1^FS"})},
        // The interpretation line grows with the module (10 dots a module
        // for Code 39, 7.5 for EAN 13, at least 20): the note starts below
        // it. *K1* of 3-dot and 8-dot elements is 177 dots.
        {"Code39Lebar3DigitsTake30", withTexts(withWidth(run("code39", "K1", 50), 3)),
         zplProfile(k40x30),
         format(k40x30SetUp,
                {"^FO0,14^A0N,48,36^FH^FDKopi^FS", "^FO30,80^BY3,2.7^B3N,N,50,Y,N^FDK1^FS",
                 "^FO0,178^A0N,48,36^FH^FDRp 5.000^FS"})},
        {"Code39Lebar4DigitsTake40", withTexts(withWidth(run("code39", "K1", 50), 4)),
         zplProfile(k60x40),
         format("^CI28^PW480^LL320^LH0,0^MNY",
                {"^FO0,31^A0N,48,36^FH^FDKopi^FS", "^FO40,114^BY4,2.5^B3N,N,50,Y,N^FDK1^FS",
                 "^FO0,239^A0N,48,36^FH^FDRp 5.000^FS"})},
        {"Ean13Lebar3DigitsTake23", withTexts(withWidth(run("ean13", "590123412345", 80), 3)),
         zplProfile(k50x30),
         format("^CI28^PW400^LL240^LH0,0^MNY",
                {"^FO0,8^A0N,48,36^FH^FDKopi^FS", "^FO33,68^BY3^BEN,80,Y,N^FD590123412345^FS",
                 "^FO0,183^A0N,48,36^FH^FDRp 5.000^FS"})},
        // At 300 dpi the default module is 3 dots: Code 39's line takes 30,
        // and a roll's label is that much longer than the bars.
        {"ContinuousRoll300Code39", run("code39", "KV-1", 50), zplProfile(kRoll80, 300),
         format("^CI28^PW945^LL80^LH0,0^MNN", {"^FO30,0^BY3,2.7^B3N,N,50,Y,N^FDKV-1^FS"})},
        {"CodabarLettersAreParameters", run("codabar", "A40156B", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO20,85^BY2,2.5^BKN,N,50,Y,N,A,B^FD40156^FS"})},
        // Printed without its letters after the question: no digit is taken
        // for a letter, and the printer's default A starts and stops it.
        {"CodabarWithoutLetters", run("codabar", "40156", 50), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO20,85^BY2,2.5^BKN,N,50,Y,N,A,A^FD40156^FS"})},
        // '^', '~' and '_' as ^FH escapes, "é" as its UTF-8 bytes. Fourteen
        // characters are wider than the 10 cells of 30 x 48 a line: the title
        // wraps after "Teh_Manis", 48 + 4 + 48 + 4 + 70 = 174 dots, 22 above
        // each part and below.
        {"TitleWithCaretTildeUnderscoreAndAccent",
         withTitle(run("code39", "KV-1", 50), "Teh_Manis ~^ \xC3\xA9"), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO0,22^A0N,48,36^FH^FDTeh_5FManis^FS",
                              "^FO0,74^A0N,48,36^FH^FD_7E_5E \xC3\xA9^FS",
                              "^FO20,148^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        // Sixteen characters of two bytes each: counted as characters, ten
        // fill the first line of 30 x 48 cells and six the second; as bytes
        // five would.
        {"AccentsCountAsOneCell",
         withTitle(run("code39", "KV-1", 50),
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
         zplProfile(k40x30),
         format(k40x30SetUp,
                {"^FO0,22^A0N,48,36^FH^FD\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                 "\xC3\xA9\xC3\xA9\xC3\xA9^FS",
                 "^FO0,74^A0N,48,36^FH^FD\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9^FS",
                 "^FO20,148^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        // Windows-1252 selected by ^CI27, "é" sent as its byte 0xE9.
        {"Windows1252", withTitle(run("code39", "KV-1", 50), "Caf\xC3\xA9"),
         [] {
             PrinterProfile profile = zplProfile(k40x30);
             profile.codePage = CodePage::Windows1252;
             return profile;
         }(),
         format("^CI27^PW320^LL240^LH0,0^MNY",
                {"^FO0,39^A0N,48,36^FH^FDCaf\xE9^FS", "^FO20,130^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        // 472 x 354 dots; the largest cell is 45 x 72; the gap 6 dots; 3-dot
        // modules; a line of 28: 168 dots left, 56 above each part and below.
        {"Dpi300", withTitle(run("ean13", "590123412345", 80), "Kopi"), zplProfile(k40x30, 300),
         format("^CI28^PW472^LL354^LH0,0^MNY",
                {"^FO0,56^A0N,72,54^FH^FDKopi^FS", "^FO33,190^BY3^BEN,80,Y,N^FD590123412345^FS"})},
        {"BlackMark", run("code39", "KV-1", 50), zplProfile(kBlackMark40x30),
         format("^CI28^PW320^LL240^LH0,0^MNM", {"^FO20,85^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        // A roll's label is as long as its content: bars 80 and line 20. The
        // 80 mm roll is 639 dots wide.
        {"ContinuousRoll", run("ean13", "590123412345", 80), zplProfile(kRoll80),
         format("^CI28^PW639^LL100^LH0,0^MNN", {"^FO22,0^BY2^BEN,80,Y,N^FD590123412345^FS"})},
        // Two blank lines of a sixth of an inch: 67 dots more.
        {"ContinuousRollFeedsTheBlankLines", withSpacing(run("ean13", "590123412345", 80), 2),
         zplProfile(kRoll80),
         format("^CI28^PW639^LL167^LH0,0^MNN", {"^FO22,0^BY2^BEN,80,Y,N^FD590123412345^FS"})},
        {"LabelsIgnoreTheBlankLines", withSpacing(run("code39", "KV-1", 50), 2), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO20,85^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        {"OneAcrossCopiesAreOneFormat", run("code39", "KV-1", 50, 5), zplProfile(k40x30),
         format(k40x30SetUp, {"^FO20,85^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"}, 5)},
        // Columns start at 0, 35 and 70 mm: 0, 280 and 559 dots.
        {"ThreeAcross", run("code39", "KV-1", 40, 3), zplProfile(k33x15ThreeAcross),
         format(k103x15SetUp, {"^FO20,30" + code39, "^FO300,30" + code39, "^FO579,30" + code39})},
        {"ThreeAcrossSevenCopies", run("code39", "KV-1", 40, 7), zplProfile(k33x15ThreeAcross),
         format(k103x15SetUp, {"^FO20,30" + code39, "^FO300,30" + code39, "^FO579,30" + code39},
                2) +
             format(k103x15SetUp, {"^FO20,30" + code39})},
        {"UrutRunsAcrossThenDown", numbered(run("code39", "9", 40, 4)),
         zplProfile(k33x15ThreeAcross),
         format(k103x15SetUp,
                {"^FO20,30^BY2,2.5^B3N,N,40,Y,N^FD9^FS", "^FO300,30^BY2,2.5^B3N,N,40,Y,N^FD10^FS",
                 "^FO579,30^BY2,2.5^B3N,N,40,Y,N^FD11^FS"}) +
             format(k103x15SetUp, {"^FO20,30^BY2,2.5^B3N,N,40,Y,N^FD12^FS"})},
        // 2 mm from the roll's edge: 16 dots more, and the roll 2 mm wider.
        {"LeftOffset", run("code39", "KV-1", 50), zplProfile({StockKind::Gap, 40, 30, 2, 1, 0, 2}),
         format("^CI28^PW336^LL240^LH0,0^MNY", {"^FO36,85^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS"})},
        {"NoLabelNoJob", run("code39", "KV-1", 40, 0), zplProfile(k40x30), {}},
    };
}

class ZplJobs : public ::testing::TestWithParam<JobCase> {};

TEST_P(ZplJobs, AreTheLiteralCommands) {
    const JobCase& c = GetParam();
    EXPECT_EQ(composedJob(c.run, c.profile), c.job);
}

INSTANTIATE_TEST_SUITE_P(Labels, ZplJobs, ::testing::ValuesIn(jobCases()),
                         [](const auto& info) { return info.param.name; });

// Five copies of one product and two of the next on three across: the
// second product starts in the third column of the second row.
TEST(ZplProductList, ContinuesWhereTheLastProductEnded) {
    MemoryFields page;
    page.setText(field::cbxtipe, "Code 39");
    page.setText(field::edtinggi, "40");
    page.setText(field::edLebar, "0");
    page.setText(field::edSpasi, "0");
    page.setText(field::edJudulUlang, "");
    const std::vector<ProductRow> rows{
        testing::productRow("KV-1", std::nullopt, std::nullopt, "5"),
        testing::productRow("KV-2", std::nullopt, std::nullopt, "2"),
    };
    const std::string one = "^BY2,2.5^B3N,N,40,Y,N^FDKV-1^FS";
    const std::string two = "^BY2,2.5^B3N,N,40,Y,N^FDKV-2^FS";
    EXPECT_EQ(composedProductList(page, rows, zplProfile(k33x15ThreeAcross)),
              format(k103x15SetUp, {"^FO20,30" + one, "^FO300,30" + one, "^FO579,30" + one}) +
                  format(k103x15SetUp, {"^FO20,30" + one, "^FO300,30" + one, "^FO579,30" + two}) +
                  format(k103x15SetUp, {"^FO20,30" + two}));
}

struct RatioCase {
    int narrow;
    int wide;
    std::string ratio;
};

class ZplRatio : public ::testing::TestWithParam<RatioCase> {};

// The wide elements the program draws (2:5, 3:8, 4:10, 5:13, 6:16, about
// 2.5 beyond) as ^BY's ratio, which ^B3 and ^BK take from 2.0 to 3.0.
TEST_P(ZplRatio, IsTheWideElementToATenth) {
    EXPECT_EQ(zplRatio(GetParam().narrow, GetParam().wide), GetParam().ratio);
}

INSTANTIATE_TEST_SUITE_P(Widths, ZplRatio,
                         ::testing::Values(RatioCase{1, 3, "3.0"}, RatioCase{2, 5, "2.5"},
                                           RatioCase{3, 8, "2.7"}, RatioCase{4, 10, "2.5"},
                                           RatioCase{5, 13, "2.6"}, RatioCase{6, 16, "2.7"},
                                           RatioCase{2, 7, "3.0"}, RatioCase{4, 4, "2.0"}));

TEST(ZplFieldText, EscapesWhatZplWouldReadAsCommands) {
    EXPECT_EQ(zplFieldText("A^B~C_D"), "A_5EB_7EC_5FD");
    EXPECT_EQ(zplFieldText("Rp 5.000"), "Rp 5.000");
}

// Fields in the forms of the guide's examples: "^FO150,100^BY3" with the
// barcode command and its interpretation line below ("^B9N,100,Y,N,Y" in its
// UPC-E example; ^BEo,h,f,g, ^B3o,e,h,f,g and ^BKo,e,h,f,g,k,l as its
// parameter tables give them), and "^MNY" / "^MNM" / "^MNN" for web,
// mark and continuous media.
TEST(ZplGuideForms, Ean13FieldAsTheGuideWritesIt) {
    check::LaidBarcode barcode;
    barcode.symbology = &symbology(SymbologyId::Ean13);
    barcode.data = "590123412345";
    barcode.height = 100;
    barcode.narrow = 3;
    barcode.wide = 3;
    std::string field;
    appendZplBarcode(field, 150, 100, barcode);
    EXPECT_EQ(field, "^FO150,100^BY3^BEN,100,Y,N^FD590123412345^FS\n");
}

TEST(ZplGuideForms, Code39FieldWithoutMod43Digit) {
    check::LaidBarcode barcode;
    barcode.symbology = &symbology(SymbologyId::Code39);
    barcode.data = "123ABC";
    barcode.height = 100;
    barcode.narrow = 2;
    barcode.wide = 5;
    std::string field;
    appendZplBarcode(field, 100, 100, barcode);
    EXPECT_EQ(field, "^FO100,100^BY2,2.5^B3N,N,100,Y,N^FD123ABC^FS\n");
}

TEST(ZplGuideForms, MediaTracking) {
    EXPECT_NE(zplSetUp(zplProfile(k40x30), 240).find("^MNY"), std::string::npos);
    EXPECT_NE(zplSetUp(zplProfile(kBlackMark40x30), 240).find("^MNM"), std::string::npos);
    EXPECT_NE(zplSetUp(zplProfile(kRoll80), 100).find("^MNN"), std::string::npos);
}

}  // namespace
}  // namespace kalvor
