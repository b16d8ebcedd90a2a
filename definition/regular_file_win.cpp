// Opening and reading a regular file on Windows.
#include <windows.h>

#include "regular_file.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& file, DWORD error) {
    throw fs::filesystem_error(what, file,
                               std::error_code(static_cast<int>(error), std::system_category()));
}

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

RegularFile::RegularFile(const fs::path& file) : path_(file) {
    // A folder cannot be opened this way; a pipe or a device can, and is
    // told apart by its type before anything is read.
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        fail("Cannot open", file, GetLastError());
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        fail("Not a regular file", file, ERROR_INVALID_FUNCTION);
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
}

RegularFile::~RegularFile() {
    CloseHandle(handleOf(handle_));
}

std::size_t RegularFile::read(char* buffer, std::size_t size) {
    const DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
    DWORD got = 0;
    if (!ReadFile(handleOf(handle_), buffer, chunk, &got, nullptr)) {
        fail("Cannot read", path_, GetLastError());
    }
    return got;
}

}  // namespace kalvor
