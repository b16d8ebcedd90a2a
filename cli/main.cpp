// kalvor-cli: Kalvor Produk's command line, a console program of its own. On
// Windows a console program is one that cmd and PowerShell wait for, so a
// script sees its exit code (kalvor-cli --print-list x.csv && echo ok).

#include "cli/command_line.h"

int main(int argc, char** argv) {
    return kalvor::runCommandLine(argc, argv);
}
