// Whole TSPL jobs as the printer gets them, one row per behaviour, and the
// writer's commands against lines of the vendors' published TSPL examples.
// Positions are worked out here from the label's size in dots (203 dpi: 8
// dots a millimetre) and each symbology's modules and quiet zones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/symbology.h"
#include "printing/languages/profile_job.h"
#include "printing/languages/tspl_labels.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

std::string lines(const std::vector<std::string>& commands) {
    std::string job;
    for (const std::string& command : commands) {
        job += command + "\r\n";
    }
    return job;
}

PrinterProfile tspl(LabelStock stock, int dpi = 203) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.dpi = dpi;
    profile.stock = stock;
    return profile;
}

const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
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

const std::vector<std::string> k40x30Head{"SIZE 40 mm,30 mm", "GAP 2 mm,0", "DIRECTION 1",
                                          "REFERENCE 0,0", "CLS"};
const std::vector<std::string> k103x15Head{"SIZE 103 mm,15 mm", "GAP 2 mm,0", "DIRECTION 1",
                                           "REFERENCE 0,0", "CLS"};

std::vector<std::string> operator+(std::vector<std::string> first,
                                   const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct JobCase {
    std::string name;
    LabelRun run;
    PrinterProfile profile;
    std::vector<std::string> commands;
};

void PrintTo(const JobCase& c, std::ostream* out) {
    *out << c.name;
}

// 40 x 30 mm at 203 dpi is 320 x 240 dots. "Kopi" and "Rp 5.000" fit in
// font 5 (32 x 48): 48 + gap 4 + bars 80 and digits 20 + 4 + 48 = 204 dots;
// the 36 left go 9 above each part and below the last. A barcode alone, 50
// and 20 of digits, has 85 above it; on a 15 mm label of 120, 40 and 20 have
// 30.
// EAN 13's bars are 95 modules of 2 dots, with 11 and 7 modules of quiet
// zone: 226 dots, centred from 47.
std::vector<JobCase> jobCases() {
    const std::vector<std::string> ean13Left{"TEXT 0,9,\"5\",0,1,1,\"Kopi\"",
                                             "BARCODE 22,70,\"EAN13\",80,1,0,2,2,\"590123412345\"",
                                             "TEXT 0,183,\"5\",0,1,1,\"Rp 5.000\"", "PRINT 1"};
    const std::string code39 = "\"39S\",40,1,0,2,5,\"KV-1\"";
    return {
        {"Ean13Left", withTexts(run("ean13", "590123412345", 80)), tspl(k40x30),
         k40x30Head + ean13Left},
        {"Ean13CheckDigitTypedIsLeftToThePrinter", withTexts(run("ean13", "5901234123457", 80)),
         tspl(k40x30), k40x30Head + ean13Left},
        {"Ean13WrongCheckDigitIsLeftToThePrinter", withTexts(run("ean13", "5901234123450", 80)),
         tspl(k40x30), k40x30Head + ean13Left},
        {"Ean13Centred", withTexts(run("ean13", "590123412345", 80), true), tspl(k40x30),
         k40x30Head + std::vector<std::string>{"TEXT 96,9,\"5\",0,1,1,\"Kopi\"",
                                               "BARCODE 69,70,\"EAN13\",80,1,0,2,2,"
                                               "\"590123412345\"",
                                               "TEXT 32,183,\"5\",0,1,1,\"Rp 5.000\"", "PRINT 1"}},
        {"Ean8WithCheckDigit", run("ean8", "55123457", 50), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 14,85,\"EAN8\",50,1,0,2,2,\"5512345\"", "PRINT 1"}},
        {"Ean8WithoutCheckDigit", run("ean8", "5512345", 50), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 14,85,\"EAN8\",50,1,0,2,2,\"5512345\"", "PRINT 1"}},
        {"UpcAWithCheckDigit", run("upca", "036000291452", 50), tspl(k40x30),
         k40x30Head + std::vector<std::string>{"BARCODE 18,85,\"UPCA\",50,1,0,2,2,\"03600029145\"",
                                               "PRINT 1"}},
        {"UpcAWithoutCheckDigit", run("upca", "03600029145", 50), tspl(k40x30),
         k40x30Head + std::vector<std::string>{"BARCODE 18,85,\"UPCA\",50,1,0,2,2,\"03600029145\"",
                                               "PRINT 1"}},
        {"Code39NarrowTwoWideFive", run("code39", "KV-1", 50), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 20,85,\"39S\",50,1,0,2,5,\"KV-1\"", "PRINT 1"}},
        {"Code39Lebar3", withWidth(run("code39", "KV-1", 50), 3), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 30,85,\"39S\",50,1,0,3,8,\"KV-1\"", "PRINT 1"}},
        {"CodabarKeepsItsLetters", run("codabar", "A40156B", 50), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 20,85,\"CODA\",50,1,0,2,5,\"A40156B\"", "PRINT 1"}},
        // 472 x 354 dots; font 5 is 48 x 64; the gap 6 dots; 3-dot modules;
        // digits of 28: 176 dots left, 58 above each part and below.
        {"Dpi300",
         [] {
             LabelRun r = run("ean13", "590123412345", 80);
             r.titles = {"Kopi"};
             return r;
         }(),
         tspl(k40x30, 300),
         k40x30Head +
             std::vector<std::string>{"TEXT 0,58,\"5\",0,1,1,\"Kopi\"",
                                      "BARCODE 33,186,\"EAN13\",80,1,0,3,3,\"590123412345\"",
                                      "PRINT 1"}},
        {"BlackMark",
         run("code39", "KV-1", 50),
         tspl(kBlackMark40x30),
         {"SIZE 40 mm,30 mm", "BLINE 3 mm,0", "DIRECTION 1", "REFERENCE 0,0", "CLS",
          "BARCODE 20,85,\"39S\",50,1,0,2,5,\"KV-1\"", "PRINT 1"}},
        // A roll's label is as tall as its content: 100 dots, 12.6 mm up.
        {"ContinuousRoll",
         run("ean13", "590123412345", 80),
         tspl(kRoll80),
         {"SIZE 80 mm,12.6 mm", "GAP 0,0", "DIRECTION 1", "REFERENCE 0,0", "CLS",
          "BARCODE 22,0,\"EAN13\",80,1,0,2,2,\"590123412345\"", "PRINT 1"}},
        // Two blank lines of a sixth of an inch: 67 dots more, 20.9 mm.
        {"ContinuousRollFeedsTheBlankLines",
         withSpacing(run("ean13", "590123412345", 80), 2),
         tspl(kRoll80),
         {"SIZE 80 mm,20.9 mm", "GAP 0,0", "DIRECTION 1", "REFERENCE 0,0", "CLS",
          "BARCODE 22,0,\"EAN13\",80,1,0,2,2,\"590123412345\"", "PRINT 1"}},
        {"LabelsIgnoreTheBlankLines", withSpacing(run("code39", "KV-1", 50), 2), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 20,85,\"39S\",50,1,0,2,5,\"KV-1\"", "PRINT 1"}},
        {"OneAcrossCopiesAreOnePrint", run("code39", "KV-1", 50, 5), tspl(k40x30),
         k40x30Head +
             std::vector<std::string>{"BARCODE 20,85,\"39S\",50,1,0,2,5,\"KV-1\"", "PRINT 5"}},
        // Columns start at 0, 35 and 70 mm: 0, 280 and 559 dots.
        {"ThreeAcross", run("code39", "KV-1", 40, 3), tspl(k33x15ThreeAcross),
         k103x15Head + std::vector<std::string>{"BARCODE 20,30," + code39,
                                                "BARCODE 300,30," + code39,
                                                "BARCODE 579,30," + code39, "PRINT 1"}},
        {"ThreeAcrossSevenCopies", run("code39", "KV-1", 40, 7), tspl(k33x15ThreeAcross),
         k103x15Head + std::vector<std::string>{"BARCODE 20,30," + code39,
                                                "BARCODE 300,30," + code39,
                                                "BARCODE 579,30," + code39, "PRINT 2", "CLS",
                                                "BARCODE 20,30," + code39, "PRINT 1"}},
        {"UrutRunsAcrossThenDown", numbered(run("code39", "9", 40, 4)), tspl(k33x15ThreeAcross),
         k103x15Head +
             std::vector<std::string>{"BARCODE 20,30,\"39S\",40,1,0,2,5,\"9\"",
                                      "BARCODE 300,30,\"39S\",40,1,0,2,5,\"10\"",
                                      "BARCODE 579,30,\"39S\",40,1,0,2,5,\"11\"", "PRINT 1", "CLS",
                                      "BARCODE 20,30,\"39S\",40,1,0,2,5,\"12\"", "PRINT 1"}},
        // 2 mm from the roll's edge: 16 dots more, and the roll 2 mm wider.
        {"LeftOffset",
         run("code39", "KV-1", 50),
         tspl({StockKind::Gap, 40, 30, 2, 1, 0, 2}),
         {"SIZE 42 mm,30 mm", "GAP 2 mm,0", "DIRECTION 1", "REFERENCE 0,0", "CLS",
          "BARCODE 36,85,\"39S\",50,1,0,2,5,\"KV-1\"", "PRINT 1"}},
        {"NoLabelNoJob", run("code39", "KV-1", 40, 0), tspl(k40x30), {}},
    };
}

class TsplJobs : public ::testing::TestWithParam<JobCase> {};

TEST_P(TsplJobs, AreTheLiteralCommands) {
    const JobCase& c = GetParam();
    EXPECT_EQ(composedJob(c.run, c.profile), lines(c.commands));
}

INSTANTIATE_TEST_SUITE_P(Labels, TsplJobs, ::testing::ValuesIn(jobCases()),
                         [](const auto& info) { return info.param.name; });

// Five copies of one product and two of the next on three across: the
// second product starts in the third column of the second row.
TEST(TsplProductList, ContinuesWhereTheLastProductEnded) {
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
    const std::string one = "\"39S\",40,1,0,2,5,\"KV-1\"";
    const std::string two = "\"39S\",40,1,0,2,5,\"KV-2\"";
    EXPECT_EQ(
        composedProductList(page, rows, tspl(k33x15ThreeAcross)),
        lines(k103x15Head + std::vector<std::string>{
                                "BARCODE 20,30," + one, "BARCODE 300,30," + one,
                                "BARCODE 579,30," + one, "PRINT 1", "CLS", "BARCODE 20,30," + one,
                                "BARCODE 300,30," + one, "BARCODE 579,30," + two, "PRINT 1", "CLS",
                                "BARCODE 20,30," + two, "PRINT 1"}));
}

// A long name and a short one in one job: both names in font 3, the long
// one on two lines of its 20 cells, and both prices in font 5, the largest
// in which the long name's label still fits (52 + 4 + 100 + 4 + 48 = 208
// dots of 240, 8 above each part and below). Alone, the short name's label
// would print in font 5 and the long one in font 2.
TEST(TsplProductList, KeepsOneSizePerLineForEveryProduct) {
    MemoryFields page;
    page.setText(field::cbxtipe, "Code 39");
    page.setText(field::edtinggi, "80");
    page.setText(field::edLebar, "0");
    const std::vector<ProductRow> rows{
        testing::productRow("KV-1", "KOPI KAPAL API SPECIAL MIX", "Rp 13.000", "1"),
        testing::productRow("KV-2", "TEH", "Rp 3.500", "1"),
    };
    EXPECT_EQ(composedProductList(page, rows, tspl(k40x30)),
              lines(k40x30Head + std::vector<std::string>{
                                     "TEXT 0,8,\"3\",0,1,1,\"KOPI KAPAL API\"",
                                     "TEXT 0,36,\"3\",0,1,1,\"SPECIAL MIX\"",
                                     "BARCODE 20,72,\"39S\",80,1,0,2,5,\"KV-1\"",
                                     "TEXT 0,184,\"5\",0,1,1,\"Rp 13.000\"",
                                     "PRINT 1",
                                     "CLS",
                                     "TEXT 0,15,\"3\",0,1,1,\"TEH\"",
                                     "BARCODE 20,58,\"39S\",80,1,0,2,5,\"KV-2\"",
                                     "TEXT 0,177,\"5\",0,1,1,\"Rp 3.500\"",
                                     "PRINT 1",
                                 }));
}

TEST(TsplText, QuotesAreWrittenAsTheEscapeTsplReads) {
    EXPECT_EQ(textCommand(0, 0, "2", "12\" Pipa"), "TEXT 0,0,\"2\",0,1,1,\"12\\[\"] Pipa\"\r\n");
}

// Lines of the published TSPL examples: TSC's GAP examples ("GAP 3 mm,0",
// "GAP 0,0" for continuous labels) and the BARCODE example of the TSPL
// programming manuals ("BARCODE 100,100,"39",96,1,0,2,4,"1000""), with the
// type of the standard set that this program's Code 39 is.
TEST(TsplVendorExamples, GapOfThreeMillimetres) {
    EXPECT_EQ(stockCommand({StockKind::Gap, 40, 30, 3, 1, 0, 0}), "GAP 3 mm,0\r\n");
}

TEST(TsplVendorExamples, ContinuousLabel) {
    EXPECT_EQ(stockCommand(kRoll80), "GAP 0,0\r\n");
}

TEST(TsplVendorExamples, Code39Barcode) {
    check::LaidBarcode barcode;
    barcode.symbology = &symbology(SymbologyId::Code39);
    barcode.data = "1000";
    barcode.height = 96;
    barcode.narrow = 2;
    barcode.wide = 4;
    EXPECT_EQ(barcodeCommand(100, 100, barcode), "BARCODE 100,100,\"39S\",96,1,0,2,4,\"1000\"\r\n");
}

TEST(TsplVendorExamples, MetricSize) {
    EXPECT_EQ(sizeCommand(50, 25), "SIZE 50 mm,25 mm\r\n");
}

}  // namespace
}  // namespace kalvor
