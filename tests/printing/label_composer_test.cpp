#include "printing/label_composer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "definition/memory_fields.h"
#include "tests/support/default_set_up.h"
#include "tests/support/fake_spooler.h"
#include "tests/support/hex_bytes.h"

namespace kalvor {
namespace {

using testing::defaultFields;
using testing::defaultUlangJob;
using testing::hex;

const std::string kLeft = hex("1B 61 00");
const std::string kCentre = hex("1B 61 01");
const std::string kCrLf = "\r\n";

struct ComposerCase {
    std::string name;
    Page page;
    bool centred;
    std::map<std::string, std::string> fields;  // set over the defaults
    std::string tipe;
    std::string kode;  // "" for the Urut start number too
    std::string tinggi;
    std::string lebar;
    std::string expected;  // every byte of the job
    std::string error;     // the failure's text, empty when none
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

std::string code39Block(const std::string& number, const std::string& height = "29") {
    return hex("1D 68 " + height + " 1D 48 32 1D 6B 04") + number + hex("00") + kLeft;
}

std::vector<ComposerCase> composerCases() {
    const std::string title = "TOLVAN SOFTWARE\r\n" + kLeft;
    return {
        {"DefaultUlangJobHoldsFiveLabels",
         Page::Ulang,
         false,
         {},
         "ean13",
         "8995232700427",
         "41",
         "0",
         defaultUlangJob(),
         ""},
        {"CentredLabelWithEveryTextField",
         Page::Ulang,
         true,
         {{"edjml", "1"},
          {"edSpasi", "2"},
          {"edJudulUlang", "T1"},
          {"edJudulUlang2", "T2"},
          {"edCatatanUlang1", "N1"},
          {"edCatatanUlang2", "N2"},
          {"edCatatanUlang3", "N3"}},
         "ean8",
         "12345670",
         "80",
         "3",
         kCentre + "T1\r\nT2\r\n" + kLeft + kCentre + hex("1D 68 50 1D 77 03 1D 48 32 1D 6B 03") +
             "12345670" + hex("00") + kLeft + kCentre + "N1\r\n" + kLeft + kCentre + "N2\r\n" +
             kLeft + kCentre + "N3\r\n" + kLeft + kCrLf + kCrLf,
         ""},
        {"LeftLabelKeepsEveryLeftCommand",
         Page::Ulang,
         false,
         {{"edjml", "1"}, {"edJudulUlang2", "T2"}, {"edCatatanUlang1", "N1"}},
         "upca",
         "01234567890",
         "80",
         "",
         "TOLVAN SOFTWARE\r\nT2\r\n" + kLeft + hex("1D 68 50 1D 48 32 1D 6B 00") + "01234567890" +
             hex("00") + kLeft + "N1\r\n" + kLeft + kCrLf,
         ""},
        {"EmptyCodeWritesNoBarcodeBytes",
         Page::Ulang,
         true,
         {{"edjml", "2"}},
         "ean13",
         "",
         "41",
         "2",
         repeat(kCentre + "TOLVAN SOFTWARE\r\n" + kLeft + kCrLf, 2),
         ""},
        {"WidthDoubleZeroIsSent",
         Page::Ulang,
         false,
         {{"edjml", "1"}},
         "codabar",
         "A123B",
         "80",
         "00",
         title + hex("1D 68 50 1D 77 00 1D 48 32 1D 6B 06") + "A123B" + hex("00") + kLeft + kCrLf,
         ""},
        {"HeightAndWidthKeepTheirLowEightBits",
         Page::Ulang,
         false,
         {{"edjml", "1"}},
         "code39",
         "AB-1",
         "300",
         "256",
         title + hex("1D 68 2C 1D 77 00 1D 48 32 1D 6B 04") + "AB-1" + hex("00") + kLeft + kCrLf,
         ""},
        {"SecondTitleAloneIsNotPrinted",
         Page::Ulang,
         true,
         {{"edjml", "1"}, {"edJudulUlang", ""}, {"edJudulUlang2", "T2"}, {"edSpasi", "0"}},
         "ean13",
         "1",
         "1",
         "0",
         kCentre + hex("1D 68 01 1D 48 32 1D 6B 02") + "1" + hex("00") + kLeft,
         ""},
        {"EmptyNotesLeaveNoTrace",
         Page::Ulang,
         false,
         {{"edjml", "1"}, {"edJudulUlang", ""}, {"edCatatanUlang3", "N3"}, {"edSpasi", "0"}},
         "ean13",
         "",
         "1",
         "0",
         "N3\r\n" + kLeft,
         ""},
        {"CountZeroGivesAnEmptyJob",
         Page::Ulang,
         false,
         {{"edjml", "0"}},
         "ean13",
         "1",
         "41",
         "0",
         "",
         ""},
        {"NoPageShowingGivesAnEmptyJob", Page::None, false, {}, "ean13", "1", "41", "0", "", ""},
        {"UnknownSymbologyStillEndsTheData",
         Page::Ulang,
         true,
         {{"edjml", "1"}, {"edJudulUlang", ""}, {"edSpasi", "0"}},
         "qr",
         "X",
         "80",
         "2",
         kCentre + hex("1D 68 50 1D 77 02 1D 48 32 00") + kLeft,
         ""},
        {"UrutNumbersRiseFromALongStart",
         Page::Urut,
         false,
         {{"edjmlUrut", "3"}, {"edSpasiUrut", "0"}},
         "code39",
         "8995232700427",
         "41",
         "0",
         title + code39Block("8995232700427") + title + code39Block("8995232700428") + title +
             code39Block("8995232700429"),
         ""},
        {"UrutStartPrintsExactly",
         Page::Urut,
         false,
         {{"edjmlUrut", "1"}},
         "code39",
         "100010",
         "41",
         "0",
         title + code39Block("100010") + kCrLf,
         ""},
        {"UrutDropsLeadingZeros",
         Page::Urut,
         false,
         {{"edjmlUrut", "2"}, {"edSpasiUrut", "0"}},
         "code39",
         "000099",
         "41",
         "0",
         title + code39Block("99") + title + code39Block("100"),
         ""},
        {"UrutCarriesAcrossTwentyFiveDigits",
         Page::Urut,
         false,
         {{"edjmlUrut", "2"}, {"edSpasiUrut", "0"}, {"edJudulUrut", ""}},
         "code39",
         "9999999999999999999999999",
         "41",
         "0",
         code39Block("9999999999999999999999999") + code39Block("10000000000000000000000000"),
         ""},
        {"UrutStartWithAnExponentCountsOn",
         Page::Urut,
         false,
         {{"edjmlUrut", "2"}, {"edSpasiUrut", "0"}, {"edJudulUrut", ""}},
         "code39",
         "1E3",
         "41",
         "0",
         code39Block("1000") + code39Block("1001"),
         ""},
        {"UrutEmptySpacingBecomesZero",
         Page::Urut,
         false,
         {{"edjmlUrut", "2"}, {"edSpasiUrut", ""}, {"edJudulUrut", ""}},
         "code39",
         "7",
         "41",
         "0",
         code39Block("7") + code39Block("8"),
         ""},
        // A failure gives the whole job up: nothing of it reaches the printer,
        // and the next job starts as usual.
        {"CountThatDoesNotParse",
         Page::Ulang,
         false,
         {{"edjml", "5x"}},
         "ean13",
         "1",
         "41",
         "0",
         "",
         "Jumlah \"5x\" bukan angka"},
        {"HeightThatDoesNotParse",
         Page::Ulang,
         true,
         {{"edjml", "3"}},
         "ean13",
         "1",
         "4 1",
         "0",
         "",
         "Tinggi \"4 1\" bukan angka"},
        {"EmptyHeightDoesNotParse",
         Page::Ulang,
         false,
         {{"edjml", "1"}},
         "ean13",
         "1",
         "",
         "0",
         "",
         "Tinggi \"\" bukan angka"},
        {"WidthThatDoesNotParse",
         Page::Ulang,
         false,
         {{"edjml", "1"}},
         "ean13",
         "1",
         "80",
         "abc",
         "",
         "Lebar \"abc\" bukan angka"},
        {"SpacingThatDoesNotParse",
         Page::Ulang,
         false,
         {{"edjml", "2"}, {"edSpasi", "z"}},
         "ean13",
         "1",
         "80",
         "0",
         "",
         "Spasi Baris \"z\" bukan angka"},
        {"UrutEmptyStartNumberFails",
         Page::Urut,
         false,
         {{"edjmlUrut", "2"}},
         "code39",
         "",
         "41",
         "0",
         "",
         "Kode \"\" bukan angka"},
    };
}

class ComposerTest : public ::testing::TestWithParam<ComposerCase> {};

TEST_P(ComposerTest, ComposesTheJob) {
    const ComposerCase& c = GetParam();
    MemoryFields fields;
    for (const auto& [name, text] : defaultFields()) {
        fields.setText(name, text);
    }
    for (const auto& [name, text] : c.fields) {
        fields.setText(name, text);
    }
    fields.showPage(c.page);
    fields.setChecked(menu::MenuRataTengah, c.centred);
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    LabelComposer composer(fields, printer);

    std::string error;
    try {
        composer.PrintBarcodeStart(c.tipe, c.kode, c.tinggi, c.lebar);
    } catch (const std::exception& e) {
        error = e.what();
    }

    EXPECT_EQ(error, c.error);
    EXPECT_FALSE(printer.Printing()) << "no job is left open";
    EXPECT_EQ(log->aborted, 0);
    if (c.error.empty()) {
        EXPECT_EQ(log->jobTitles, std::vector<std::string>{"Kalvor"});
        ASSERT_EQ(log->jobs.size(), 1u);
        EXPECT_EQ(log->jobs[0], c.expected);
    } else {
        // Composed whole before the spooler is used: no job is started and
        // cancelled for it.
        EXPECT_TRUE(log->jobTitles.empty()) << "a job was started";
        EXPECT_TRUE(log->jobs.empty()) << "a failed job is not handed over";
        EXPECT_TRUE(log->writeSizes.empty()) << "no byte of it reached the spooler";
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, ComposerTest, ::testing::ValuesIn(composerCases()),
                         [](const auto& info) { return info.param.name; });

TEST(ComposerFields, EmptySpacingFieldIsSetToZero) {
    MemoryFields fields;
    fields.setText("edSpasi", "");
    fields.setText("edjml", "1");
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    LabelComposer(fields, printer).PrintBarcodeStart("ean13", "1", "1", "0");
    EXPECT_EQ(fields.text("edSpasi"), "0");
}

// Only a run that prints labels reads its spacing field: an empty one is set
// to "0" then, and left empty by a run of no labels or one that fails first.
struct SpacingCase {
    std::string name;
    std::string count;
    std::string tinggi;
    std::string spacing;  // afterwards
};

class ComposerSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(ComposerSpacing, EmptySpacingFieldBecomesZeroOnlyWhenRead) {
    const SpacingCase& c = GetParam();
    MemoryFields fields;
    fields.showPage(Page::Urut);
    fields.setText("edSpasiUrut", "");
    fields.setText("edjmlUrut", c.count);
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    try {
        LabelComposer(fields, printer).PrintBarcodeStart("code39", "1", c.tinggi, "0");
    } catch (const InvalidNumber&) {
    }
    EXPECT_EQ(fields.text("edSpasiUrut"), c.spacing);
    EXPECT_EQ(fields.text("edSpasi"), "1") << "the other page's field is left alone";
}

INSTANTIATE_TEST_SUITE_P(Runs, ComposerSpacing,
                         ::testing::Values(SpacingCase{"Printed", "2", "41", "0"},
                                           SpacingCase{"NoLabels", "0", "41", ""},
                                           SpacingCase{"HeightFailsFirst", "2", "x", ""}),
                         [](const auto& info) { return info.param.name; });

TEST(ComposerFields, ANewJobStartsAfterAFailedOne) {
    MemoryFields fields;
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    LabelComposer composer(fields, printer);
    EXPECT_THROW(composer.PrintBarcodeStart("ean13", "1", "x", "0"), std::exception);
    EXPECT_NO_THROW(composer.PrintBarcodeStart("ean13", "1", "1", "0"));
    EXPECT_EQ(log->jobTitles.size(), 1u) << "the failed one started none";
    EXPECT_EQ(log->jobs.size(), 1u);
}

// The spooler is not asked for a job that fails to compose: its own failure
// cannot join the parse failure.
TEST(ComposerFields, AParseFailureNeverMeetsTheSpooler) {
    MemoryFields fields;
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    log->failStart = "printer gone";
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    LabelComposer composer(fields, printer);
    try {
        composer.PrintBarcodeStart("ean13", "1", "x", "0");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Tinggi \"x\" bukan angka");
    }
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(log->jobTitles.empty());
}

// Nor is a run that fails to compose given up on a spooler that might not
// confirm it: nothing of it can print, and it is not said that it might.
TEST(ComposerFields, AParseFailureCannotPrint) {
    MemoryFields fields;
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    log->abortConfirmed = false;
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    LabelComposer composer(fields, printer);
    EXPECT_THROW(composer.PrintBarcodeStart("ean13", "1", "x", "0"), InvalidNumber);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(log->aborted, 0);
}

}  // namespace
}  // namespace kalvor
