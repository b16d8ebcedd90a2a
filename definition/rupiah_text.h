#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvor {

// A price as Indonesian money: "12500" becomes "Rp 12.500", "12500.5" and
// "12.500,50" become "Rp 12.500,50". Digits may be grouped by thousands with
// ".", "," or a space ("12 500") and end in a decimal part of one or two
// digits; a separator followed by exactly three digits groups thousands. The
// price may start with "Rp", "Rp." or "IDR" ("Rp14.200", "Rp 12.500" itself),
// end in ",-" as a whole amount does ("Rp 12.500,-"), and end in thousands as
// shops write them, "k", "rb" or "ribu", after whole thousands or a decimal
// part of one or two digits ("14,2k" is Rp 14.200, "15rb" Rp 15.000). None
// for text that is no such amount: a name, a negative amount, "14.200k"
// (14 200 thousands, or 14,2?), and for empty text.
std::optional<std::string> rupiahAmount(std::string_view price);

// Why a price is no amount rupiahAmount reads, for its row's message:
// "negatif", "bukan angka", "\"k\" setelah angka yang sudah ribuan"
// ("14.200k"), "satuan \"jt\" tidak dikenal" ("Rp 1,5 jt"), "letak titik
// atau koma tidak jelas" ("1.2345"). Empty for an amount and for empty text.
std::string rupiahProblem(std::string_view price);

// The price as rupiahAmount writes it; text that is no amount comes back as
// it is, and empty stays empty.
std::string rupiahText(std::string_view price);

}  // namespace kalvor
