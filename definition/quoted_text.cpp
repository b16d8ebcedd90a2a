#include "quoted_text.h"

namespace kalvor {

// Built by appending: GCC 12's optimiser warns (-Wrestrict) on
// "\"" + std::string inside std::string.
std::string quotedName(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

std::string quotedPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return quotedName(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace kalvor
