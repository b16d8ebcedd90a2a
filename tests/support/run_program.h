#pragma once

#include <string>
#include <vector>

namespace kalvor::testing {

// What a finished program left behind.
struct ProgramResult {
    int exitCode = -1;   // -1 when it was ended by a signal
    std::string output;  // standard output and standard error, interleaved
};

// The full path of an installed program, searched in PATH and then in the
// system folders root's PATH usually has (cupsd and lpadmin live in sbin);
// empty when it is not installed.
std::string findProgram(const std::string& name);

// Runs a program with an argument vector (argv[0] is the program's name,
// looked up with findProgram), never through a shell, and waits for it.
// Throws std::runtime_error when it cannot be started.
ProgramResult runProgram(const std::vector<std::string>& argv);

// runProgram that throws, with the program's output, when it exits non-zero.
std::string runProgramOrThrow(const std::vector<std::string>& argv);

}  // namespace kalvor::testing
