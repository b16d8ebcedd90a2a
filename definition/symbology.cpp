#include "symbology.h"

#include <algorithm>
#include <array>

namespace kalvor {

namespace {

constexpr std::array kSymbologies{
    Symbology{"EAN 13", "ean13", 13},   Symbology{"EAN 8", "ean8", 8},
    Symbology{"Code 39", "code39", 25}, Symbology{"Codabar", "codabar", 0},
    Symbology{"UPC-A", "upca", 0},
};

}  // namespace

std::span<const Symbology> symbologies() {
    return kSymbologies;
}

const Symbology* symbologyByName(std::string_view name) {
    const auto found = std::find_if(kSymbologies.begin(), kSymbologies.end(),
                                    [name](const Symbology& s) { return s.name == name; });
    return found == kSymbologies.end() ? nullptr : &*found;
}

std::optional<std::string_view> codeWordForName(std::string_view name) {
    const Symbology* symbology = symbologyByName(name);
    if (symbology == nullptr) {
        return std::nullopt;
    }
    return symbology->codeWord;
}

}  // namespace kalvor
