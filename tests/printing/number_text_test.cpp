/*
 * Checks two number readers. parseInteger must turn text into an int32 or throw InvalidNumber.
 * labelNumber adds an unsigned offset to a start number written as text and returns the exact
 * decimal sum as a string. Valid rows are gtest parameters compared with their expected value or
 * string. Every rejected text must throw InvalidNumber whose what() is that text in double quotes
 * followed by one fixed message. The labelNumber rows go past the digits a double can hold, and
 * through signs, decimal points and exponents, so any rounding in the sum would show.
 */
#include "printing/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kalvor {
namespace {

// One row: the text to parse and the int32 that parseInteger must return for it.
struct IntegerCase {
    const char* text;
    std::int32_t value;
};

class IntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Each row's text must come back as exactly its value; a throw here fails the test.
TEST_P(IntegerTest, Parses) {
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().value);
}

// "080" must read as 80, so a leading zero is not taken as octal. Both int32 limits are covered.
// The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Valid, IntegerTest,
                         ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"080", 80},
                                           IntegerCase{"+7", 7}, IntegerCase{"-1", -1},
                                           IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", -2147483647 - 1}));

// Each parameter is a text that parseInteger must refuse.
class InvalidIntegerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidIntegerTest, NamesTheText) {
    // FAIL() returns from the test body, so reaching it means the text parsed. Only InvalidNumber
    // is caught; any other exception escapes, and gtest reports it as an error.
    try {
        parseInteger(GetParam());
        FAIL() << "parsed";
    } catch (const InvalidNumber& e) {
        // The empty text still yields a message that starts with two quote marks, so the exact
        // message is checked in every case.
        EXPECT_EQ(std::string(e.what()), "\"" + std::string(GetParam()) + "\" bukan angka");
    }
}

// The rejected texts are empty input, a bare sign, trailing letters, a space on either side, a
// decimal point, and each int32 limit passed by one. The 20-digit text is beyond even a 64-bit
// integer.
INSTANTIATE_TEST_SUITE_P(Invalid, InvalidIntegerTest,
                         ::testing::Values("", "-", "+", "1a", " 1", "1 ", "1.0", "2147483648",
                                           "-2147483649", "99999999999999999999"));

// One row: a start number as text, the offset added to it, and the exact result as a string.
struct LabelNumberCase {
    const char* start;
    unsigned offset;
    std::string expected;
};

class LabelNumberTest : public ::testing::TestWithParam<LabelNumberCase> {};

// The result is compared as a string, so the expected form matters too: "000123" plus 1 gives
// "124" with no leading zeros, and ".5" comes back as "0.5".
TEST_P(LabelNumberTest, IsExact) {
    EXPECT_EQ(labelNumber(GetParam().start, GetParam().offset), GetParam().expected);
}

// Beyond 15 digits floating point would repeat or round numbers; these must not.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LabelNumberTest,
    ::testing::Values(LabelNumberCase{"100010", 0, "100010"}, LabelNumberCase{"000123", 1, "124"},
                      LabelNumberCase{"0", 0, "0"},
                      LabelNumberCase{"8995232700427", 2, "8995232700429"},
                      LabelNumberCase{"9999999999999999", 1, "10000000000000000"},
                      LabelNumberCase{"1234567890123456789012345", 998,
                                      "1234567890123456789013343"},
                      LabelNumberCase{"12.50", 1, "13.5"}, LabelNumberCase{"-3", 5, "2"},
                      LabelNumberCase{"-3", 3, "0"}, LabelNumberCase{"-0.5", 1, "0.5"},
                      LabelNumberCase{"-10.25", 2, "-8.25"}, LabelNumberCase{".5", 0, "0.5"}));

// A start written with an exponent, as the float conversion reads it, is
// still counted exactly.
INSTANTIATE_TEST_SUITE_P(
    Exponents, LabelNumberTest,
    ::testing::Values(LabelNumberCase{"1E3", 0, "1000"}, LabelNumberCase{"1E3", 1, "1001"},
                      LabelNumberCase{"1.5e2", 0, "150"}, LabelNumberCase{"+7", 2, "9"},
                      LabelNumberCase{"2.50E+1", 0, "25"}, LabelNumberCase{"25E-1", 0, "2.5"},
                      LabelNumberCase{"-1E2", 3, "-97"}, LabelNumberCase{"1.E2", 0, "100"},
                      LabelNumberCase{".5e1", 0, "5"}, LabelNumberCase{"0E999999", 4, "4"},
                      LabelNumberCase{"1E0", 0, "1"}, LabelNumberCase{"100E-2", 0, "1"},
                      // Digits a double would round stay exact.
                      LabelNumberCase{"8.995232700427E12", 2, "8995232700429"},
                      LabelNumberCase{"1E24", 1, "1000000000000000000000001"},
                      // The longest a double reaches, either way.
                      LabelNumberCase{"1E308", 0, "1" + std::string(308, '0')},
                      LabelNumberCase{"1E-324", 0, "0." + std::string(323, '0') + "1"},
                      // Zeros after the point are no digits of their own.
                      LabelNumberCase{"1.000E308", 0, "1" + std::string(308, '0')}));

// ADD_FAILURE does not leave the loop, so every text is tried even after one of them wrongly
// parses. The list covers a missing mantissa or exponent, a second point or exponent, spaces
// anywhere, hex and a comma.
TEST(LabelNumber, RejectsWhatIsNoNumber) {
    for (const char* text : {"", "-", "1a", "1.2.3", ".", " 5", "1e", "1E+", "E3", "e", ".E1",
                             "1E3.5", "1E3E2", "1 E3", "1E 3", "1E3 ", "0x10", "1,5e2"}) {
        try {
            labelNumber(text, 0);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const InvalidNumber& e) {
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(text) + "\" bukan angka");
        }
    }
}

// A huge exponent stays what it was: no float, and no endless digits.
TEST(LabelNumber, ExponentBeyondADoubleIsNoNumber) {
    // These exponents fall outside what a double can hold, above the largest or below the smallest
    // value. Each must throw rather than produce digits.
    for (const char* text : {"1E309", "10E308", "1E-325", "0.1E-324", "9E999999999999999999999",
                             "1E-99999999", "-1E400"}) {
        try {
            labelNumber(text, 0);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const InvalidNumber& e) {
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(text) + "\" bukan angka");
        }
    }
}

}  // namespace
}  // namespace kalvor
