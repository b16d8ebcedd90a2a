#pragma once

#include <string>
#include <string_view>

namespace kalvor {

// How a spreadsheet shows a cell's number, as far as a product list needs
// it: a code keeps its digits (no exponent, no ".0"), the leading zeros its
// format asks for and its decimals; a date as its format writes it.
// Thousands separators, currency signs and colours are left out: a price
// reads the same without them.
struct NumberFormat {
    enum class Kind { General, Fixed, Date, Text };
    Kind kind = Kind::General;
    int integerDigits = 1;  // the digits before the point, zeros in front
    int decimals = 0;
    std::string code;  // a date's format code ("dd/mm/yyyy")
};

// The format of an Office Open XML number format code ("0000000",
// "#,##0.00", "d-mmm-yy", "@"); its first section, for positive numbers.
NumberFormat xlsxNumberFormat(std::string_view code);

// The format of one of Office Open XML's built-in number formats (0 to 49),
// dates as an Indonesian installation shows them; General for the others.
NumberFormat builtInNumberFormat(int id);

// `value` (a number as the file writes it: "8995232700427",
// "8.995232700427E+12", "12.5") as `format` shows it. A date's value is days
// since the workbook's epoch: 1900 (with the year's false 29 February) or,
// `from1904`, 1904. Text that is no number comes back as it is.
std::string shownNumber(std::string_view value, const NumberFormat& format, bool from1904 = false);

}  // namespace kalvor
