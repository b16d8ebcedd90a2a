// Titles and notes in each code page a printer can be set to: the bytes
// sent, and the characters the page lacks.
#include "printing/profile/code_page.h"

#include <gtest/gtest.h>

namespace kalvor {
namespace {

struct Conversion {
    const char* name;
    const char* text;  // UTF-8, as typed
    CodePage page;
    const char* bytes;
    std::vector<std::string> missing;
};

void PrintTo(const Conversion& conversion, std::ostream* out) {
    *out << conversion.name;
}

class CodePageConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(CodePageConversion, SendsThePageBytesAndNamesWhatItLacks) {
    const Conversion& row = GetParam();
    const EncodedText encoded = encodedText(row.text, row.page);
    EXPECT_EQ(encoded.bytes, row.bytes);
    EXPECT_EQ(encoded.missing, row.missing);
}

// The bytes from the pages' published charts: PC437 and PC858 as IBM's,
// Windows-1252 as Microsoft's.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageConversion,
    ::testing::Values(
        Conversion{"AsciiUnchanged", "Kopi 100g", CodePage::Pc437, "Kopi 100g", {}},
        Conversion{
            "Utf8SentAsTyped", "Caf\u00E9 \u20AC", CodePage::Utf8, "Caf\xC3\xA9 \xE2\x82\xAC", {}},
        Conversion{"EAcute437", "Caf\u00E9", CodePage::Pc437, "Caf\x82", {}},
        Conversion{"EAcute858", "Caf\u00E9", CodePage::Pc858, "Caf\x82", {}},
        Conversion{"EAcute1252", "Caf\u00E9", CodePage::Windows1252, "Caf\xE9", {}},
        Conversion{"NTilde437",
                   "Espa\u00F1a",
                   CodePage::Pc437,
                   "Espa\xA4"
                   "a",
                   {}},
        Conversion{"NTilde1252",
                   "Espa\u00F1a",
                   CodePage::Windows1252,
                   "Espa\xF1"
                   "a",
                   {}},
        Conversion{"EuroNotIn437", "\u20AC 5", CodePage::Pc437, "? 5", {"\u20AC"}},
        Conversion{"Euro858", "\u20AC 5", CodePage::Pc858, "\xD5 5", {}},
        Conversion{"Euro1252", "\u20AC 5", CodePage::Windows1252, "\x80 5", {}},
        Conversion{"CurlyQuotesNotIn437",
                   "\u201CEnak\u201D",
                   CodePage::Pc437,
                   "?Enak?",
                   {"\u201C", "\u201D"}},
        Conversion{"CurlyQuotes1252",
                   "\u201CEnak\u201D",
                   CodePage::Windows1252,
                   "\x93"
                   "Enak\x94",
                   {}},
        Conversion{"NoPageHasIt", "Teh \u4E2D\u4E2D", CodePage::Windows1252, "Teh ??", {"\u4E2D"}},
        Conversion{"OutsideTheBasicPlane",
                   "\xF0\x9F\x98\x80!",
                   CodePage::Pc858,
                   "?!",
                   {"\xF0\x9F\x98\x80"}},
        Conversion{"BrokenUtf8",
                   "a\xC3("
                   "b",
                   CodePage::Pc437,
                   "a?(b",
                   {"\uFFFD"}},
        Conversion{"Overlong", "\xC0\xAF", CodePage::Pc437, "??", {"\uFFFD"}},
        // A control character smuggled in an overlong form is not sent.
        Conversion{"OverlongEscape", "\xE0\x80\x9B", CodePage::Pc437, "???", {"\uFFFD"}},
        Conversion{"TruncatedAtTheEnd", "ok\xE2\x82", CodePage::Pc437, "ok??", {"\uFFFD"}},
        Conversion{"DotlessIOnlyIn850Not858", "\u0131", CodePage::Pc858, "?", {"\u0131"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageNames, WordsAndCaptionsBothName) {
    EXPECT_EQ(codePageByName("cp1252"), CodePage::Windows1252);
    EXPECT_EQ(codePageByName("PC858"), CodePage::Pc858);
    EXPECT_EQ(codePageByName("UTF-8 (apa adanya)"), CodePage::Utf8);
    EXPECT_EQ(codePageByName("UTF8"), CodePage::Utf8);
    EXPECT_EQ(codePageByName("latin1"), std::nullopt);
    EXPECT_EQ(codePageByName(""), std::nullopt);
}

TEST(CodePageNames, SelectCommandsAsTheVendorsNumberThem) {
    EXPECT_EQ(codePageName(CodePage::Pc437).escpos, 0);
    EXPECT_EQ(codePageName(CodePage::Windows1252).escpos, 16);
    EXPECT_EQ(codePageName(CodePage::Pc858).escpos, 19);
    EXPECT_EQ(codePageName(CodePage::Windows1252).tspl, "1252");
    EXPECT_EQ(codePageName(CodePage::Windows1252).zpl, 27);
    EXPECT_EQ(codePageName(CodePage::Utf8).zpl, 28);
}

}  // namespace
}  // namespace kalvor
