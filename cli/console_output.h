#pragma once

namespace kalvor {

// Makes the console show the command line's UTF-8 (printer and file names)
// as it is: a Windows console reads a program's output in its own code page
// otherwise. Terminals elsewhere take UTF-8 already, and nothing is done.
void useUtf8Console();

}  // namespace kalvor
