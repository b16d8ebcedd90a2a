#include "symbology.h"

#include <algorithm>
#include <iterator>

namespace kalvor {

namespace {

template <typename Match>
const Symbology* find(Match match) {
    const auto found = std::find_if(kSymbologies.begin(), kSymbologies.end(), match);
    return found == kSymbologies.end() ? nullptr : &*found;
}

}  // namespace

std::string encodableCode(const Symbology& symbology, std::string_view code) {
    std::string data;
    data.reserve(code.size());
    std::copy_if(code.begin(), code.end(), std::back_inserter(data),
                 [&symbology](char c) { return encodes(symbology, c); });
    return data;
}

const Symbology* symbologyByName(std::string_view name) {
    return find([name](const Symbology& s) { return s.name == name; });
}

const Symbology* symbologyByCodeWord(std::string_view codeWord) {
    return find([codeWord](const Symbology& s) { return s.codeWord == codeWord; });
}

const Symbology* symbologyByGsK(std::uint8_t m) {
    return find([m](const Symbology& s) { return s.gsK == m || s.gsKCounted == m; });
}

}  // namespace kalvor
