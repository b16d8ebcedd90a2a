#pragma once

#include <string>
#include <string_view>

namespace kalvor {

// A price as Indonesian money: "12500" becomes "Rp 12.500", "12500.5" and
// "12.500,50" become "Rp 12.500,50". Digits may be grouped by thousands with
// "." or "," and end in a decimal part of one or two digits; a separator
// followed by exactly three digits groups thousands. Text that is no such
// number (a name, a negative amount, "Rp 12.500" itself) comes back as it
// is, and empty stays empty.
std::string rupiahText(std::string_view price);

}  // namespace kalvor
