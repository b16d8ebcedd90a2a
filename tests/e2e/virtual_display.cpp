#include "virtual_display.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace kalvor::testing {

namespace {

// The window ids in xdotool's output, one a line; anything else (a warning
// on standard error) is left out.
std::vector<std::string> windowIds(const std::string& output) {
    std::vector<std::string> ids;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::all_of(line.begin(), line.end(),
                                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
            ids.push_back(line);
        }
    }
    return ids;
}

// Asks `answer` until it gives a text or `timeout` has passed; its last
// answer.
template <typename Answer>
std::string poll(Answer answer, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::string result = answer();
        if (!result.empty() || std::chrono::steady_clock::now() >= end) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    int channel[2];
    if (pipe(channel) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // -noreset: by default the server resets whenever its last client
    // leaves, and a program connecting meanwhile finds no display.
    server_ = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(channel[1]), "-noreset",
                                 "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, channel[1]);
    close(channel[1]);
    std::string number;
    char c = 0;
    while (read(channel[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(channel[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
}

std::string VirtualDisplay::xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"env", "DISPLAY=" + name_, "xdotool"});
    return runProgram(arguments).output;
}

// --all: by default xdotool takes a window that matches the process or the
// name.
std::string VirtualDisplay::waitForWindow(pid_t program, const std::string& pattern,
                                          std::chrono::milliseconds timeout) const {
    return poll(
        [&] {
            const std::vector<std::string> ids =
                windowIds(xdotool({"search", "--all", "--onlyvisible", "--pid",
                                   std::to_string(program), "--name", pattern}));
            return ids.empty() ? std::string() : ids.front();
        },
        timeout);
}

std::string VirtualDisplay::clickOpeningPopup(pid_t program, const std::string& window, int x,
                                              int y, std::chrono::milliseconds timeout) const {
    const std::vector<std::string> before = windowsOf(program);
    xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
    return poll(
        [&] {
            for (const std::string& id : windowsOf(program)) {
                if (std::find(before.begin(), before.end(), id) == before.end()) {
                    return id;
                }
            }
            return std::string();
        },
        timeout);
}

bool VirtualDisplay::waitForFocus(const std::string& window,
                                  std::chrono::milliseconds timeout) const {
    return !poll(
                [&] {
                    const std::vector<std::string> ids =
                        windowIds(xdotool({"getwindowfocus", "-f"}));
                    return ids.size() == 1 && ids.front() == window ? window : std::string();
                },
                timeout)
                .empty();
}

std::vector<std::string> VirtualDisplay::windowsOf(pid_t program) const {
    return windowIds(xdotool({"search", "--onlyvisible", "--pid", std::to_string(program)}));
}

}  // namespace kalvor::testing
