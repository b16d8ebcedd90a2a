#include "background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

#include "tests/support/run_program.h"

extern char** environ;

namespace kalvor::testing {

namespace {

// This process's environment with `extra` set over it.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        variables[text.substr(0, text.find('='))] = text;
    }
    for (const std::string& text : extra) {
        variables[text.substr(0, text.find('='))] = text;
    }
    std::vector<std::string> merged;
    for (const auto& [name, text] : variables) {
        merged.push_back(text);
    }
    return merged;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (std::string& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& argv,
                                     const std::vector<std::string>& environment, int keepOpen) {
    std::vector<std::string> arguments = argv;
    const std::string path =
        argv.at(0).find('/') == std::string::npos ? findProgram(argv[0]) : argv[0];
    if (path.empty()) {
        throw std::runtime_error(argv[0] + " is not installed");
    }
    std::vector<std::string> variables = mergedEnvironment(environment);
    if (keepOpen >= 0) {
        fcntl(keepOpen, F_SETFD, 0);  // survives exec
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDIN_FILENO);
    const int error = posix_spawn(&pid_, path.c_str(), &actions, nullptr,
                                  pointers(arguments).data(), pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    close(devNull);
    if (error != 0) {
        pid_ = -1;
        throw std::runtime_error("Cannot start " + path + ": " + std::strerror(error));
    }
}

BackgroundProgram::~BackgroundProgram() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGTERM);
    if (waitForExit(std::chrono::seconds(3)) == -1 && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int BackgroundProgram::waitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (pid_ > 0) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

}  // namespace kalvor::testing
