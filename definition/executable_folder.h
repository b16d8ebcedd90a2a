#pragma once

#include <filesystem>

namespace kalvor {

// The folder of the running executable, home of defcfg.str and debaca.txt.
// Throws std::filesystem::filesystem_error when the system does not say.
std::filesystem::path executableFolder();

}  // namespace kalvor
