#pragma once

#include <filesystem>

namespace kalvor {

inline constexpr const char* kNoExecutableFolder = "folder program ini tidak dapat ditemukan";

// The folder of the running executable, home of defcfg.str and debaca.txt.
// Throws std::runtime_error, in the program's words, when the system does
// not say.
std::filesystem::path executableFolder();

}  // namespace kalvor
