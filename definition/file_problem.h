#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace kalvor {

// Why `file` cannot be read or written, in the program's words, for the
// failure `error` met while looking at it, opening it or writing it (none
// when the file system simply gave no regular file): a folder, something
// other than a file, a link loop, a refusal, a missing folder on the way to
// it ("folder \"/a/b\" tidak ada"), a missing file, a full disk. The
// system's own text never reaches the user. Never throws.
std::string fileProblem(const std::filesystem::path& file, const std::error_code& error);

}  // namespace kalvor
