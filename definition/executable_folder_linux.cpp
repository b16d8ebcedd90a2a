#include "executable_folder.h"

#include <stdexcept>
#include <system_error>

namespace kalvor {

std::filesystem::path executableFolder() {
    // The kernel's own record of the running file: right however the program
    // was started, from any working folder or through a link.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::runtime_error(kNoExecutableFolder);
    }
    return program.parent_path();
}

}  // namespace kalvor
