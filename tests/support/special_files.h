#pragma once

#include <filesystem>

namespace kalvor::testing {

// Files that are not regular files, made at `at` in a folder of the test's:
// a FIFO, and a socket bound to the name (it stays after it is closed).
// False when the system refuses, or the name is too long for a socket.
bool makeFifo(const std::filesystem::path& at);
bool makeSocket(const std::filesystem::path& at);

}  // namespace kalvor::testing
