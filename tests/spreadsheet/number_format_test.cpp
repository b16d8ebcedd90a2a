// Numbers as a spreadsheet shows them, one row a format code and a value:
// codes keep their digits and zeros, dates read as their format writes them.
#include "spreadsheet/number_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kalvor {
namespace {

struct ShownCase {
    std::string name;
    std::string code;  // an Office Open XML format code
    std::string value;
    bool from1904;
    std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<ShownCase> shownCases() {
    return {
        // 1-4: General: whole numbers in full, others as short as they read
        {"GeneralWhole", "General", "8995232700427", false, "8995232700427"},
        {"GeneralPointZero", "General", "8995232700427.0", false, "8995232700427"},
        {"GeneralExponent", "General", "8.995232700427E+12", false, "8995232700427"},
        {"GeneralFraction", "General", "12.5", false, "12.5"},
        // 5-9: digits the format asks for
        {"LeadingZeros", "0000000", "12345", false, "0012345"},
        {"NegativeWithZeros", "000", "-5", false, "-005"},
        {"Decimals", "#,##0.00", "12500", false, "12500.00"},
        {"CurrencyAndGrouping", "\"Rp\"#,##0;[Red]-\"Rp\"#,##0", "14200", false, "14200"},
        {"ScientificIsTheCode", "0.00E+00", "8995232700427", false, "8995232700427"},
        // 10-15: dates and times
        {"Date", "dd/mm/yyyy", "45292", false, "01/01/2024"},
        {"DateMonthName", "[$-421]d mmmm yyyy", "45292", false, "1 Januari 2024"},
        {"DateAndTime", "yyyy-mm-dd hh:mm", "45292.5", false, "2024-01-01 12:00"},
        {"BeforeTheFalseLeapDay", "dd/mm/yyyy", "59", false, "28/02/1900"},
        {"AfterTheFalseLeapDay", "dd/mm/yyyy", "61", false, "01/03/1900"},
        {"Epoch1904", "dd/mm/yyyy", "0", true, "01/01/1904"},
        // 16-17: text stays as it is
        {"TextFormat", "@", "0012", false, "0012"},
        {"NoNumber", "0000000", "abc", false, "abc"},
    };
}

class ShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTest, IsAsTheSpreadsheetShowsIt) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(shownNumber(c.value, xlsxNumberFormat(c.code), c.from1904), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Formats, ShownTest, ::testing::ValuesIn(shownCases()),
                         [](const auto& info) { return info.param.name; });

// A format's digits are bounded: a hostile file's thousand decimals do not
// overrun the text.
TEST(FixedFormatTest, HugeDigitCountsAreBounded) {
    NumberFormat format;
    format.kind = NumberFormat::Kind::Fixed;
    format.integerDigits = 100000;
    format.decimals = 100000;
    EXPECT_EQ(shownNumber("1", format), std::string(39, '0') + "1." + std::string(40, '0'));
}

TEST(BuiltInFormatTest, TheIndonesianDateAndTheTextFormat) {
    EXPECT_EQ(shownNumber("45292", builtInNumberFormat(14)), "01/01/2024");
    EXPECT_EQ(shownNumber("12345", builtInNumberFormat(49)), "12345");
    EXPECT_EQ(shownNumber("8995232700427", builtInNumberFormat(11)), "8995232700427");
    EXPECT_EQ(shownNumber("1234.5", builtInNumberFormat(3)), "1235");
}

}  // namespace
}  // namespace kalvor
