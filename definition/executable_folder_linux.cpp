#include "executable_folder.h"

namespace kalvor {

std::filesystem::path executableFolder() {
    // The kernel's own record of the running file: right however the program
    // was started, from any working folder or through a link.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace kalvor
