#pragma once

namespace kalvor {

// Makes standard output and error reach the console the program was started
// from. A Windows program built for the window has no console of its own;
// elsewhere they reach it already and nothing is done. Such a program is not
// waited for by cmd or PowerShell, so its exit code is unreliable there:
// scripts call kalvor-cli, a console program.
void attachParentConsole();

}  // namespace kalvor
