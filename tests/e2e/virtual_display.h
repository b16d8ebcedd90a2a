#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "background_program.h"

namespace kalvor::testing {

// A virtual X display of its own (Xvfb), numbered by the server itself, for
// as long as the object lives.
//
// The waits poll what the display shows instead of sleeping: on a loaded
// machine a fixed pause is sometimes too short. Windows are found by the
// process that made them (Qt marks each of its windows with its process id),
// so a window of a program that has just ended, which the server may still
// list, is never taken for the next one's.
class VirtualDisplay {
  public:
    VirtualDisplay();

    const std::string& name() const { return name_; }  // ":N"

    // Runs xdotool on this display; its output.
    std::string xdotool(std::vector<std::string> arguments) const;

    // The id of the first visible window of `program` whose name matches
    // `pattern` (a regular expression), once one shows; empty after `timeout`.
    std::string waitForWindow(pid_t program, const std::string& pattern,
                              std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // Clicks at (x, y) in `window` of `program` and waits for the popup the
    // click opens (a menu): its id, or empty after `timeout`. Keys sent once
    // it shows go to the popup.
    std::string clickOpeningPopup(
        pid_t program, const std::string& window, int x, int y,
        std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    // Whether `window` holds the keyboard focus within `timeout`. A window
    // shows before the program gives it the focus, and keys sent in between
    // go to the window that had it.
    bool waitForFocus(const std::string& window,
                      std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

  private:
    // The ids of the visible windows of `program`.
    std::vector<std::string> windowsOf(pid_t program) const;

    std::unique_ptr<BackgroundProgram> server_;
    std::string name_;
};

}  // namespace kalvor::testing
