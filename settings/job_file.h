#pragma once

#include <filesystem>
#include <string_view>

namespace kalvor {

// Writes a print job's bytes to `file`, as the printer would be sent them,
// whole or not at all: they go to a temporary file beside it, which then
// replaces it in one rename, so a failure leaves what was there before.
// Throws std::runtime_error naming the file and the reason in the program's
// words.
void writeJobFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace kalvor
