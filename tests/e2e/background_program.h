#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace kalvor::testing {

// A program started without a shell that runs beside the test until it ends
// or the object goes; the destructor ends it (SIGTERM, then SIGKILL).
class BackgroundProgram {
  public:
    // `environment` entries ("NAME=value") are added to this process's own.
    // `keepOpen` is a file descriptor the program inherits, or -1.
    BackgroundProgram(const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment, int keepOpen = -1);
    ~BackgroundProgram();

    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // Waits at most `timeout` for the program to end: its exit code, or -1
    // when it is still running or was ended by a signal.
    int waitForExit(std::chrono::milliseconds timeout);
    bool running() const { return pid_ > 0; }
    // The process id while it runs; -1 once it has ended.
    pid_t pid() const { return pid_; }

  private:
    pid_t pid_ = -1;
};

}  // namespace kalvor::testing
