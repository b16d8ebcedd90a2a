#include "printing/number_text.h"

#include <gtest/gtest.h>

namespace kalvor {
namespace {

struct IntegerCase {
    const char* text;
    std::int32_t value;
};

class IntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerTest, Parses) {
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Valid, IntegerTest,
                         ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"080", 80},
                                           IntegerCase{"+7", 7}, IntegerCase{"-1", -1},
                                           IntegerCase{"2147483647", 2147483647},
                                           IntegerCase{"-2147483648", -2147483647 - 1}));

class InvalidIntegerTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidIntegerTest, NamesTheText) {
    try {
        parseInteger(GetParam());
        FAIL() << "parsed";
    } catch (const InvalidNumber& e) {
        EXPECT_EQ(std::string(e.what()),
                  "\"" + std::string(GetParam()) + "\" is an invalid integer");
    }
}

INSTANTIATE_TEST_SUITE_P(Invalid, InvalidIntegerTest,
                         ::testing::Values("", "-", "+", "1a", " 1", "1 ", "1.0", "2147483648",
                                           "-2147483649", "99999999999999999999"));

struct LabelNumberCase {
    const char* start;
    unsigned offset;
    const char* expected;
};

class LabelNumberTest : public ::testing::TestWithParam<LabelNumberCase> {};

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

TEST(LabelNumber, RejectsWhatIsNoNumber) {
    for (const char* text : {"", "-", "1a", "1.2.3", ".", "1e3", " 5"}) {
        EXPECT_THROW(labelNumber(text, 0), InvalidNumber) << text;
    }
}

}  // namespace
}  // namespace kalvor
