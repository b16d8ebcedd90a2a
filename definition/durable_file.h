#pragma once

#include <filesystem>
#include <string_view>

namespace kalvor {

// Writing files so that a failure never leaves a half-written one behind: the
// bytes go to a new file beside the target, are flushed to the disk, and the
// new file then replaces the target in one rename, keeping its permissions and
// owner. Every failure throws std::filesystem::filesystem_error and leaves the
// target as it was. Only where the folder refuses the new file but the target
// may be written is the target written in place instead.

// Replaces (or creates) `target` with `bytes`. A link at `target` is followed:
// the file it points to is replaced. Anything but a regular file (a folder, a
// device) is refused.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

// Replaces (or creates) `target` with a copy of `source` that keeps the
// source's modification time.
void copyFileOver(const std::filesystem::path& source, const std::filesystem::path& target);

enum class FileCreation {
    newOnly,   // fail when the file exists; links are never followed
    truncate,  // open an existing file (or device) and empty it first
};

// Writes `bytes` to `file`, then waits until the system has them on the disk.
// Failures of writing, flushing and closing all throw.
void writeFileSynced(const std::filesystem::path& file, std::string_view bytes,
                     FileCreation creation);

// Gives `to` the owner and group of `from` where the process may set them
// (root saving a user's file); where it may not, `to` stays as it is.
void keepOwner(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames `from` over `to` in one step, replacing a file at `to`.
void renameOver(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kalvor
