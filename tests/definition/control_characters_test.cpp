// Control characters out of outside text, and shown escaped on a terminal.
#include "definition/control_characters.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvor {
namespace {

using namespace std::string_literals;

// The name is printed by PrintTo, so a failure report names the case instead of printing the
// parameter's raw control bytes.
struct RemoveCase {
    std::string name;
    std::string text;
    std::string cleaned;
};

void PrintTo(const RemoveCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoveControls : public ::testing::TestWithParam<RemoveCase> {};

// removed is expected to be true exactly when the cleaned text differs from the input, so a case
// whose output equals its input also checks that no removal was reported.
TEST_P(RemoveControls, LeavesTheRestAsItIs) {
    const RemoveCase& c = GetParam();
    const CleanedText result = withoutControlCharacters(c.text);
    EXPECT_EQ(result.text, c.cleaned);
    EXPECT_EQ(result.removed, c.cleaned != c.text);
}

// The s suffix makes EveryC0ByteAndDelete a std::string that keeps its embedded NUL; without it
// the literal would stop at the first \x00. In C2BeforeAC1Stays the first C2 stays because the
// byte after it is another C2, and that second C2 with 9B is a C1 pair that goes, leaving one C2.
INSTANTIATE_TEST_SUITE_P(
    Texts, RemoveControls,
    ::testing::Values(
        RemoveCase{"Plain", "Teh Botol 350 ml", "Teh Botol 350 ml"}, RemoveCase{"Empty", "", ""},
        RemoveCase{"CashDrawerAndCut", "Teh\x1Bp0\x19\x19 Botol\x1DVA", "Tehp0 BotolVA"},
        RemoveCase{"EveryC0ByteAndDelete",
                   "a\x00\x01\x07\x08\t\n\x0B\x0C\r\x10\x1A\x1B\x1C\x1D\x1E\x1F\x7Fz"s, "az"},
        RemoveCase{"FirstAndLastC1", "a\xC2\x80z\xC2\x9F", "az"},
        RemoveCase{"NextLineAndCsi", "Kopi\xC2\x85Susu\xC2\x9B", "KopiSusu"},
        RemoveCase{"LettersAfterTheC1RangeStay", "\xC2\xA0\xC2\xA9\xC3\xA9\xE2\x82\xAC",
                   "\xC2\xA0\xC2\xA9\xC3\xA9\xE2\x82\xAC"},
        // A lone 80-9F byte is no character at all: it is no C1 control either.
        RemoveCase{"LoneTrailBytesStay", "\x85\x9B\xC3", "\x85\x9B\xC3"},
        // Taking ESC out must not leave C2 9B behind.
        RemoveCase{"HalvesOfAC1AroundAControl", "a\xC2\x1B\x9Bz", "az"},
        RemoveCase{"C2BeforeAC1Stays", "\xC2\xC2\x9B", "\xC2"}),
    [](const auto& info) { return info.param.name; });

// The edges of the ranges: 1F goes and 20 stays, 7E stays and 7F goes.
TEST(RemoveControls, EachAsciiByteAloneGoesOnlyWhenItIsAControl) {
    // All 128 single ASCII bytes are tried, byte 0 included: std::string(1, char) keeps a NUL as a
    // one-byte string. The byte value is streamed on failure to name the case.
    for (int byte = 0; byte < 0x80; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        const bool control = byte < 0x20 || byte == 0x7F;
        EXPECT_EQ(withoutControlCharacters(text).text, control ? "" : text) << byte;
    }
}

// Traced: C2 is appended and false returned, since it may start a C1 pair. 85 then completes one,
// so the held C2 is taken back off and true returned, leaving "a". ESC is refused with true, and b
// is appended with false. The result says whether something was taken off, not whether the byte
// was appended.
TEST(AppendUnlessControl, SaysWhenItTookSomethingOff) {
    std::string text = "a";
    EXPECT_FALSE(appendUnlessControl(text, '\xC2'));
    EXPECT_TRUE(appendUnlessControl(text, '\x85'));
    EXPECT_EQ(text, "a");
    EXPECT_TRUE(appendUnlessControl(text, '\x1B'));
    EXPECT_FALSE(appendUnlessControl(text, 'b'));
    EXPECT_EQ(text, "ab");
}

struct EscapeCase {
    std::string name;
    std::string text;
    std::string shown;
};

void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

class EscapeControls : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeControls, ShowsThemAsText) {
    EXPECT_EQ(escapedControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeControls,
    ::testing::Values(
        EscapeCase{"Plain", "Label 58 mm", "Label 58 mm"}, EscapeCase{"Empty", "", ""},
        EscapeCase{"EscAndBell", "Label\x1B]0;x\x07", "Label\\x1B]0;x\\x07"},
        EscapeCase{"NulTabNewlineDelete", "a\x00\t\n\x7F"s, "a\\x00\\x09\\x0A\\x7F"},
        EscapeCase{"C1Controls", "\xC2\x80-\xC2\x85-\xC2\x9B-\xC2\x9F",
                   "\\u0080-\\u0085-\\u009B-\\u009F"},
        EscapeCase{"LettersStay", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xA0",
                   "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xA0"},
        EscapeCase{"BackslashesStay", "C:\\Data\\daftar.csv", "C:\\Data\\daftar.csv"},
        EscapeCase{"BytesThatAreNoUtf8", "a\x9B\xFF\xC3", "a\\x9B\\xFF\\xC3"},
        EscapeCase{"OverlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},
        EscapeCase{"CutSequenceBeforeAControl", "\xE2\x82\x1B", "\\xE2\\x82\\x1B"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
