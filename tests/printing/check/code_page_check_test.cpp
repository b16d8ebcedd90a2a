// The check line of a printer set to a code page: the characters the page
// lacks are named, and lines are measured in the bytes the printer gets.
#include <gtest/gtest.h>

#include <string>

#include "printing/check/run_check.h"

namespace kalvor::check {
namespace {

LabelRun titled(std::string title) {
    LabelRun run;
    run.count = 1;
    run.code = "KV-1";
    run.barcode = {"code39", 80, std::nullopt};
    run.titles = {std::move(title)};
    return run;
}

PrinterProfile receipt(CodePage page) {
    PrinterProfile profile = defaultProfile(58);
    profile.codePage = page;
    return profile;
}

struct CheckCase {
    const char* name;
    std::string title;
    CodePage page;
    std::string line;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class CodePageCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CodePageCheck, NamesWhatThePagePrintsOtherwise) {
    EXPECT_EQ(runCheck(titled(GetParam().title), receipt(GetParam().page)), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageCheck,
    ::testing::Values(
        CheckCase{"Utf8ShowsOtherCharacters", "Caf\u00E9", CodePage::Utf8,
                  "Huruf \u00E9 tercetak sebagai karakter lain"},
        CheckCase{"InThePageAllIsWell", "Caf\u00E9", CodePage::Pc437, ""},
        CheckCase{"MissingNamedOnceEach", "\u201CA\u201D \u20AC \u201C", CodePage::Pc437,
                  "Huruf \u201C \u201D \u20AC tidak ada di PC437, tercetak sebagai ?"},
        CheckCase{"EuroIn858", "\u20AC 5", CodePage::Pc858, ""},
        CheckCase{"OneCharacterOnePlace", std::string(30, 'x') + "\u00E9\u00E9",
                  CodePage::Windows1252, ""},
        CheckCase{"Utf8CountsBytes", std::string(30, 'x') + "\u00E9\u00E9", CodePage::Utf8,
                  "Huruf \u00E9 tercetak sebagai karakter lain; Judul 1 lebih panjang dari satu "
                  "baris kertas (34 huruf > 32)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kalvor::check
