#pragma once

namespace kalvor {

// Prints without a window and returns the exit code: kalvor-cli's whole
// work, and the window program's when it is given options. It runs on a
// QCoreApplication and touches no window system, so a point-of-sale
// program, a script or a terminal over SSH can run it. Exit codes: 0 printed
// (queued), 1 printed with rows of a product list left out, 2 nothing
// printed, 3 held in a stopped queue, 4 sent but of unknown fate.
int runCommandLine(int argc, char** argv);

}  // namespace kalvor
