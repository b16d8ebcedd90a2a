#include "parent_console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace kalvor {

namespace {

// A stream that the parent has not redirected to a file or pipe had no
// handle when the program started; it goes to the console.
void toConsole(FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor < 0 || _get_osfhandle(descriptor) < 0) {
        FILE* reopened = nullptr;
        freopen_s(&reopened, "CONOUT$", "w", stream);
    }
}

}  // namespace

void attachParentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;  // started without a console (from Explorer): output is dropped
    }
    toConsole(stdout);
    toConsole(stderr);
    std::cout.clear();
    std::cerr.clear();
}

}  // namespace kalvor
