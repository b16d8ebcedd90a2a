#include "virtual_display.h"

#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/support/run_program.h"

namespace kalvor::testing {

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

std::string VirtualDisplay::waitForWindow(const std::string& pattern,
                                          std::chrono::milliseconds timeout) const {
    for (auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end;) {
        std::string id = xdotool({"search", "--onlyvisible", "--name", pattern});
        if (const auto line = id.find('\n'); line != std::string::npos && line > 0) {
            return id.substr(0, line);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

}  // namespace kalvor::testing
