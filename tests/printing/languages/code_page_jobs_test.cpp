// Titles and notes sent in the printer's code page: the job selects the
// page (ESC t n, CODEPAGE) before any text, and every text arrives in the
// page's bytes. UTF-8 sends exactly the bytes it always has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/escpos_labels.h"
#include "printing/languages/profile_job.h"
#include "tests/support/hex_bytes.h"

namespace kalvor {
namespace {

using testing::hex;

LabelRun titled(std::string title, std::string note) {
    LabelRun run;
    run.count = 1;
    run.code = "KV-1";
    run.barcode = {"code39", 80, std::nullopt};
    run.titles = {std::move(title)};
    run.notes = {std::move(note)};
    return run;
}

PrinterProfile receipt(CodePage page) {
    PrinterProfile profile = defaultProfile(80);
    profile.codePage = page;
    return profile;
}

struct EscPosCase {
    std::string name;
    CodePage page;
    std::string selection;  // ESC t n, as Epson's character code table numbers it
    std::string title;
    std::string note;
    std::string sentTitle;
    std::string sentNote;
};

void PrintTo(const EscPosCase& c, std::ostream* out) {
    *out << c.name;
}

class EscPosCodePage : public ::testing::TestWithParam<EscPosCase> {};

// The rest of the label is the plain writer's, whose bytes are tested apart.
TEST_P(EscPosCodePage, SelectsThePageAndSendsItsBytes) {
    const EscPosCase& c = GetParam();
    // ESC @ after a selected page leaves the printer in its own table.
    const std::string restore = c.selection.empty() ? "" : hex("1B 40");
    const std::string expected =
        c.selection + composedJob(titled(c.sentTitle, c.sentNote)) + restore;
    EXPECT_EQ(composedJob(titled(c.title, c.note), receipt(c.page)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EscPosCodePage,
    ::testing::Values(EscPosCase{"Utf8AsTyped", CodePage::Utf8, "", "Caf\u00E9", "\u20AC 5",
                                 "Caf\u00E9", "\u20AC 5"},
                      EscPosCase{"Pc437", CodePage::Pc437, hex("1B 74 00"), "Caf\u00E9 Espa\u00F1a",
                                 "\u201CEnak\u201D",
                                 "Caf\x82 Espa\xA4"
                                 "a",
                                 "?Enak?"},
                      EscPosCase{"Pc858", CodePage::Pc858, hex("1B 74 13"), "Caf\u00E9", "\u20AC 5",
                                 "Caf\x82", "\xD5 5"},
                      EscPosCase{"Windows1252", CodePage::Windows1252, hex("1B 74 10"), "Caf\u00E9",
                                 "\u201C\u20AC\u201D", "Caf\xE9", "\x93\x80\x94"},
                      EscPosCase{"NoPageHasIt", CodePage::Windows1252, hex("1B 74 10"),
                                 "Teh \u4E2D", "", "Teh ?", ""}),
    [](const auto& info) { return info.param.name; });

TEST(EscPosCodePage, TheJobSelectsThePageOnce) {
    LabelRun run = titled("Caf\u00E9", "");
    run.count = 3;
    const std::string job = composedJob(run, receipt(CodePage::Pc437));
    EXPECT_EQ(job.find(hex("1B 74 00")), 0u);
    EXPECT_EQ(job.find(hex("1B 74"), 1), std::string::npos);
}

// The cut comes before the reset, which would otherwise clear what is
// still to print.
TEST(EscPosCodePage, TheResetFollowsTheCut) {
    PrinterProfile profile = receipt(CodePage::Pc858);
    profile.cutAtEnd = true;
    const std::string job = composedJob(titled("Caf\u00E9", ""), profile);
    EXPECT_EQ(job.substr(job.size() - 6), hex("1D 56 42 00 1B 40"));
}

PrinterProfile tspl(CodePage page) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = {StockKind::Gap, 40, 30, 2, 1, 0, 0};
    profile.codePage = page;
    return profile;
}

struct TsplCase {
    std::string name;
    CodePage page;
    std::string selection;  // the line after REFERENCE
    std::string sentTitle;  // TEXT's content
};

void PrintTo(const TsplCase& c, std::ostream* out) {
    *out << c.name;
}

class TsplCodePage : public ::testing::TestWithParam<TsplCase> {};

TEST_P(TsplCodePage, SelectsThePageBeforeTheFirstLabel) {
    const TsplCase& c = GetParam();
    const std::string job = composedJob(titled("Caf\u00E9 \u20AC", "\"Enak\""), tspl(c.page));
    EXPECT_NE(job.find("REFERENCE 0,0\r\n" + c.selection + "CLS\r\n"), std::string::npos) << job;
    EXPECT_NE(job.find(",\"" + c.sentTitle + "\"\r\n"), std::string::npos) << job;
    // The quote inside a note is TSPL's escape whatever the page.
    EXPECT_NE(job.find(",\"\\[\"]Enak\\[\"]\"\r\n"), std::string::npos) << job;
}

// CODEPAGE's names as TSC's TSPL manual lists them.
INSTANTIATE_TEST_SUITE_P(
    Pages, TsplCodePage,
    ::testing::Values(TsplCase{"Utf8AsTyped", CodePage::Utf8, "", "Caf\u00E9 \u20AC"},
                      TsplCase{"Pc437", CodePage::Pc437, "CODEPAGE 437\r\n", "Caf\x82 ?"},
                      TsplCase{"Windows1252", CodePage::Windows1252, "CODEPAGE 1252\r\n",
                               "Caf\xE9 \x80"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
