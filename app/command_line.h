#pragma once

namespace kalvor {

// Started with arguments, the program prints without a window and exits: it
// needs no display, so a point-of-sale program, a script or a terminal over
// SSH can run it. Without arguments it is the window, as always.
bool wantsCommandLine(int argc, char** argv);

// Runs the command line on a QCoreApplication (no window system is
// touched) and returns the exit code: 0 when everything printed, 1 when
// rows of a product list were skipped, 2 when nothing was printed.
int runCommandLine(int argc, char** argv);

}  // namespace kalvor
