#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace kalvor {

// A symbology as the window shows it and as printing names it.
struct Symbology {
    std::string_view name;      // shown in the drop-downs, stored in definition files
    std::string_view codeWord;  // what printing takes
    std::size_t codeLimit;      // code field limit on choosing it; 0 keeps the previous one
};

// In the order of the Ulang drop-down.
std::span<const Symbology> symbologies();

const Symbology* symbologyByName(std::string_view name);

// The code word for a shown name, if it names one of the five.
std::optional<std::string_view> codeWordForName(std::string_view name);

inline constexpr std::string_view kCode39Name = "Code 39";

}  // namespace kalvor
