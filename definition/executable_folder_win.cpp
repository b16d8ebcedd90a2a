#include <windows.h>

#include <stdexcept>
#include <string>

#include "executable_folder.h"

namespace kalvor {

std::filesystem::path executableFolder() {
    // Wide all the way, so that a folder name outside the ANSI code page works.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            throw std::runtime_error(kNoExecutableFolder);
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        buffer.resize(buffer.size() * 2);  // the path was cut: try a larger buffer
    }
}

}  // namespace kalvor
