#include "console_output.h"

#include <windows.h>

namespace kalvor {

// Without a console (output to a file or a pipe) this does nothing, and the
// bytes go out as they are.
void useUtf8Console() {
    SetConsoleOutputCP(CP_UTF8);
}

}  // namespace kalvor
