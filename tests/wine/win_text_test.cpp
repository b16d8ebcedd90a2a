#include "printing/win_text.h"

#include <gtest/gtest.h>

namespace kalvor {
namespace {

struct TextCase {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

class WinTextRoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(WinTextRoundTrip, KeepsEveryCharacter) {
    EXPECT_EQ(toWide(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(toUtf8(GetParam().utf16), GetParam().utf8);
}

// Printer names as users give them: plain, accented, other scripts, a
// character outside the Basic Multilingual Plane (a surrogate pair).
INSTANTIATE_TEST_SUITE_P(
    Names, WinTextRoundTrip,
    ::testing::Values(TextCase{"Empty", "", L""},
                      TextCase{"Ascii", "EPSON TM-T20II Receipt", L"EPSON TM-T20II Receipt"},
                      TextCase{"Accented", "Impresora de recepci\xC3\xB3n",
                               L"Impresora de recepci\u00F3n"},
                      TextCase{"Cjk", "\xE6\xA0\x87\xE7\xAD\xBE", L"\u6807\u7B7E"},
                      TextCase{"Share", "\\\\KASIR\\Label", L"\\\\KASIR\\Label"},
                      TextCase{"Astral", "Label \xF0\x9F\x8F\xB7", L"Label \xD83C\xDFF7"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

struct BadUtf8Case {
    const char* name;
    std::string bytes;
};

class WinTextBadUtf8 : public ::testing::TestWithParam<BadUtf8Case> {};

TEST_P(WinTextBadUtf8, IsRefusedNotReplaced) {
    EXPECT_THROW(toWide(GetParam().bytes), std::range_error);
}

INSTANTIATE_TEST_SUITE_P(Bytes, WinTextBadUtf8,
                         ::testing::Values(BadUtf8Case{"LoneContinuation", "Label \x80"},
                                           BadUtf8Case{"CutSequence", "Label \xE6\xA0"},
                                           BadUtf8Case{"Overlong", "\xC0\xAF"},
                                           BadUtf8Case{"EncodedSurrogate", "\xED\xA0\x80"},
                                           BadUtf8Case{"Latin1", "recepci\xF3n"}),
                         [](const ::testing::TestParamInfo<BadUtf8Case>& info) {
                             return info.param.name;
                         });

TEST(WinText, UnpairedSurrogateIsRefused) {
    EXPECT_THROW(toUtf8(std::wstring(L"Label ") + wchar_t(0xD83C)), std::range_error);
    EXPECT_THROW(toUtf8(std::wstring(1, wchar_t(0xDFF7))), std::range_error);
}

TEST(WinText, SystemErrorTextHasTheSystemsWordsAndTheCode) {
    const std::string text = systemErrorText(ERROR_INVALID_PRINTER_NAME);
    const std::string code = " (error 1801)";
    ASSERT_GT(text.size(), code.size());
    EXPECT_EQ(text.substr(text.size() - code.size()), code);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(WinText, UnknownErrorIsJustItsCode) {
    EXPECT_EQ(systemErrorText(0x2FFFFFFF), "error 805306367");
}

}  // namespace
}  // namespace kalvor
