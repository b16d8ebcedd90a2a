#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvor {

// `text` between double quotes, as messages name a file, a printer or a
// value: Printer "Label", Tinggi "x" bukan angka.
std::string quotedName(std::string_view text);

// A path as its UTF-8 text, quoted: no local code page is involved.
std::string quotedPath(const std::filesystem::path& path);

}  // namespace kalvor
