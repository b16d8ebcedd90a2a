// Letter case of ASCII letters only: printer names, column names and codes
// compare this way whatever the locale, and nothing else changes.
#include "definition/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvor {
namespace {

// One row of the table: the input text and the results lowerAscii and upperAscii must each give
// for it. The name becomes the test's suffix through the lambda at the end of the instantiation.
struct CaseCase {
    const char* name;
    std::string text;
    std::string lower;
    std::string upper;
};

class AsciiCase : public ::testing::TestWithParam<CaseCase> {};

// Both functions run on the same input, so a row whose text has no ASCII letters must list that
// text unchanged in both result columns.
TEST_P(AsciiCase, ChangesAsciiLettersOnly) {
    EXPECT_EQ(lowerAscii(GetParam().text), GetParam().lower);
    EXPECT_EQ(upperAscii(GetParam().text), GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AsciiCase,
    ::testing::Values(CaseCase{"Empty", "", "", ""},
                      CaseCase{"Letters", "Label Kasir", "label kasir", "LABEL KASIR"},
                      CaseCase{"DigitsAndSigns", "ean-13 $%", "ean-13 $%", "EAN-13 $%"},
                      // 0x20 apart from letters, but no letters.
                      CaseCase{"NeighboursOfTheLetters", "@[`{", "@[`{", "@[`{"},
                      CaseCase{"Utf8Untouched", "K\xC3\xA4se \xC3\x89", "k\xC3\xA4se \xC3\x89",
                               "K\xC3\xA4SE \xC3\x89"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EqualCase {
    const char* name;
    std::string a;
    std::string b;
    bool equal;
};

class EqualIgnoringAsciiCase : public ::testing::TestWithParam<EqualCase> {};

// Each pair is compared in both argument orders, so every expected result must hold either way
// round; Longer shows that a matching prefix is not enough.
TEST_P(EqualIgnoringAsciiCase, ComparesNames) {
    EXPECT_EQ(equalIgnoringAsciiCase(GetParam().a, GetParam().b), GetParam().equal);
    EXPECT_EQ(equalIgnoringAsciiCase(GetParam().b, GetParam().a), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Names, EqualIgnoringAsciiCase,
    ::testing::Values(EqualCase{"Same", "Label", "Label", true},
                      EqualCase{"OtherCase", "Label", "lABEL", true},
                      EqualCase{"BothEmpty", "", "", true},
                      EqualCase{"Longer", "Label", "Labels", false},
                      EqualCase{"BracketIsNoBrace", "[Kasir]", "{Kasir}", false},
                      EqualCase{"AtIsNoBacktick", "@", "`", false},
                      EqualCase{"Utf8NotFolded", "\xC3\x89", "\xC3\xA9", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The static_asserts need both functions to be constexpr and to accept char32_t as well as char. A
// non-ASCII code point and the punctuation right after 'z' or 'Z' come back unchanged. The one
// runtime call covers the ordinary char path.
TEST(AsciiCase, KeysAndBytes) {
    static_assert(upperAscii(U'z') == U'Z');
    static_assert(upperAscii(U'\u00E4') == U'\u00E4');
    static_assert(upperAscii(U'{') == U'{');
    static_assert(lowerAscii('Q') == 'q');
    static_assert(lowerAscii('[') == '[');
    EXPECT_EQ(upperAscii('a'), 'A');
}

}  // namespace
}  // namespace kalvor
