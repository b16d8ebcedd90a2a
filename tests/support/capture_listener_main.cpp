// capture_listener OUTPUT_FILE [PORT]
//
// A printer stand-in for tests driven from a shell: listens on 127.0.0.1 (on
// PORT, or on a free port when none is given), prints the port on the first
// line of standard output, and appends every byte received to OUTPUT_FILE as
// it arrives, until SIGTERM or SIGINT.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "capture_listener.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

void handleStopSignals() {
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: capture_listener OUTPUT_FILE [PORT]\n";
        return 2;
    }
    try {
        handleStopSignals();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        if (!out) {
            std::cerr << "capture_listener: cannot write " << argv[1] << "\n";
            return 1;
        }
        kalvor::testing::CaptureListener listener(argc == 3 ? std::atoi(argv[2]) : 0);
        std::cout << listener.port() << std::endl;
        while (!stopRequested) {
            const std::string bytes = listener.take(1, std::chrono::milliseconds(100));
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "capture_listener: " << e.what() << "\n";
        return 1;
    }
}
