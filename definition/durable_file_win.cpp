// The disk-level steps of durable_file.h on Windows.
#include <windows.h>

#include "durable_file.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& file, DWORD error) {
    throw fs::filesystem_error(what, file,
                               std::error_code(static_cast<int>(error), std::system_category()));
}

void writeAll(HANDLE handle, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const DWORD chunk =
            bytes.size() > 0x10000000 ? 0x10000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            fail("Cannot write", file, GetLastError());
        }
        if (written == 0) {  // no progress: the disk takes nothing more
            fail("Cannot write", file, ERROR_DISK_FULL);
        }
        bytes.remove_prefix(written);
    }
}

void writeSyncClose(HANDLE handle, std::string_view bytes, const fs::path& file) {
    try {
        writeAll(handle, bytes, file);
        if (!FlushFileBuffers(handle)) {
            fail("Cannot flush", file, GetLastError());
        }
    } catch (const fs::filesystem_error&) {
        CloseHandle(handle);
        throw;
    }
    if (!CloseHandle(handle)) {
        fail("Cannot close", file, GetLastError());
    }
}

}  // namespace

void writeFileSynced(const fs::path& file, std::string_view bytes, FileCreation creation) {
    const bool newOnly = creation == FileCreation::newOnly;
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, newOnly ? CREATE_NEW : CREATE_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        fail("Cannot create", file, GetLastError());
    }
    try {
        writeSyncClose(handle, bytes, file);
    } catch (const fs::filesystem_error&) {
        if (newOnly) {
            DeleteFileW(file.c_str());  // a file made here is not left half-written
        }
        throw;
    }
}

// A new file takes the folder's inherited permissions; setting its owner
// needs a privilege a user's program does not hold.
void keepOwner(const fs::path&, const fs::path&) {}

void renameOver(const fs::path& from, const fs::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail("Cannot replace", to, GetLastError());
    }
}

}  // namespace kalvor
