#pragma once

namespace kalvor {

// Makes standard output and error reach the console the program was started
// from. A Windows program built for the window has no console of its own;
// elsewhere they reach it already and nothing is done.
void attachParentConsole();

}  // namespace kalvor
