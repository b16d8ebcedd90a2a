// The characters of a UTF-8 text, as the label pictures draw them: each
// well-formed sequence one character, a byte that starts none one U+FFFD,
// as many as codePointCount counts.
#include "definition/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvor {
namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    std::vector<char32_t> characters;
};

class CodePoints : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(CodePoints, AreTheTextsCharacters) {
    EXPECT_EQ(codePoints(GetParam().text), GetParam().characters);
    EXPECT_EQ(codePoints(GetParam().text).size(), codePointCount(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePoints,
    ::testing::Values(
        Utf8Case{"Empty", "", {}},
        Utf8Case{"Ascii", "Kopi 1", {U'K', U'o', U'p', U'i', U' ', U'1'}},
        Utf8Case{"TwoBytes", "Caf\xC3\xA9", {U'C', U'a', U'f', U'\u00E9'}},
        Utf8Case{"ThreeBytes", "\xE2\x82\xAC \xE2\x80\x9C", {U'\u20AC', U' ', U'\u201C'}},
        Utf8Case{"FourBytes", "\xF0\x9F\x8D\xB5", {U'\U0001F375'}},
        Utf8Case{"StrayContinuation",
                 "a\x80"
                 "b",
                 {U'a', U'\uFFFD', U'b'}},
        Utf8Case{"Windows1252Byte", "Caf\xE9", {U'C', U'a', U'f', U'\uFFFD'}},
        Utf8Case{"CutShort", "\xE2\x82", {U'\uFFFD', U'\uFFFD'}},
        // Not UTF-8, though their bytes look like it: an
        // overlong ESC, a surrogate, beyond U+10FFFF.
        Utf8Case{"OverlongEscape", "\xE0\x80\x9B", {U'\uFFFD', U'\uFFFD', U'\uFFFD'}},
        Utf8Case{"Surrogate", "\xED\xA0\x80", {U'\uFFFD', U'\uFFFD', U'\uFFFD'}},
        Utf8Case{
            "BeyondUnicode", "\xF4\x90\x80\x80", {U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD'}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each character back as the UTF-8 it was read from, at every length.
TEST(Utf8Of, WritesWhatCodePointsRead) {
    const std::string text = "K\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\xB5\xEF\xBF\xBD";
    std::string written;
    for (const char32_t character : codePoints(text)) {
        written += utf8Of(character);
    }
    EXPECT_EQ(written, text);
}

}  // namespace
}  // namespace kalvor
