#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kalvor {

// The text of the About box for the current year, ending with where the
// set-ups are kept: the build's layout by name and the folder.
std::string aboutText(int currentYear, std::string_view layoutName,
                      const std::filesystem::path& setUpFolder);

}  // namespace kalvor
