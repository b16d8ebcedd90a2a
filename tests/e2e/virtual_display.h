#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "background_program.h"

namespace kalvor::testing {

// A virtual X display of its own (Xvfb), numbered by the server itself, for
// as long as the object lives.
class VirtualDisplay {
  public:
    VirtualDisplay();

    const std::string& name() const { return name_; }  // ":N"

    // Runs xdotool on this display; its output.
    std::string xdotool(std::vector<std::string> arguments) const;

    // The id of the first visible window whose name matches `pattern` (a
    // regular expression), once one shows; empty after `timeout`.
    std::string waitForWindow(const std::string& pattern,
                              std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

  private:
    std::unique_ptr<BackgroundProgram> server_;
    std::string name_;
};

}  // namespace kalvor::testing
