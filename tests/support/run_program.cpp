/*
 * Runs external programs for the tests. findProgram resolves a name through PATH and then fixed
 * system folders. runProgram spawns the program with stdin from /dev/null and stdout and stderr
 * sharing one pipe, reads until end of file, then reaps the child. runProgramOrThrow turns a
 * non-zero exit into an exception that carries the command line and output.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

// The current environment, which every child receives unchanged, including CUPS_SERVER when a
// PrivateCups has set it.
extern char** environ;

namespace kalvor::testing {

namespace {

// Searched after PATH, so sbin programs such as cupsd are found even when PATH leaves them out.
constexpr const char* kSystemFolders[] = {"/usr/local/sbin", "/usr/sbin", "/sbin",
                                          "/usr/local/bin",  "/usr/bin",  "/bin"};

bool isExecutable(const std::filesystem::path& path) {
    return std::filesystem::is_regular_file(path) && ::access(path.c_str(), X_OK) == 0;
}

// Empty PATH entries are skipped; with PATH unset, only the system folders are searched.
std::vector<std::string> searchFolders() {
    std::vector<std::string> folders;
    if (const char* path = std::getenv("PATH")) {
        std::istringstream in(path);
        for (std::string folder; std::getline(in, folder, ':');) {
            if (!folder.empty()) {
                folders.push_back(folder);
            }
        }
    }
    folders.insert(folders.end(), std::begin(kSystemFolders), std::end(kSystemFolders));
    return folders;
}

std::string joined(const std::vector<std::string>& argv) {
    std::string text;
    for (const std::string& arg : argv) {
        // Joins with single spaces, for messages only: {"lpadmin", "-x", "q"} gives "lpadmin -x
        // q".
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

// Reads until end of file and retries on EINTR; any other error ends the read and returns what
// arrived so far.
std::string readAll(int fd) {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            text.append(chunk, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

// Retries waitpid when a signal interrupts it; a child ended by a signal gives -1, so it never
// reads as exit code 0.
int waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string findProgram(const std::string& name) {
    // A name that contains a slash is used as given and not searched for.
    if (name.find('/') != std::string::npos) {
        return isExecutable(name) ? name : "";
    }
    for (const std::string& folder : searchFolders()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (isExecutable(candidate)) {
            return candidate.string();
        }
    }
    return "";
}

ProgramResult runProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        throw std::invalid_argument("runProgram needs a program name");
    }
    const std::string path = findProgram(argv[0]);
    if (path.empty()) {
        throw std::runtime_error("Program not installed: " + argv[0]);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    int pipeFds[2];
    // Close-on-exec keeps the original pipe descriptors out of the child; only the copies on
    // stdout and stderr survive exec, so end of file comes once the child and its own children
    // have closed them.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    pid_t pid = 0;
    // Right after the spawn, the parent closes its write end; without that, readAll would wait
    // forever for end of file.
    const int spawned = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    // posix_spawn returns its error number instead of setting errno, hence strerror(spawned).
    if (spawned != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("Cannot start " + joined(argv) + ": " + std::strerror(spawned));
    }
    ProgramResult result;
    // All output is read before waiting, so a child that fills the pipe is not left blocked while
    // the parent waits for it to exit.
    result.output = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    result.exitCode = waitForExit(pid);
    return result;
}

// Returns the output only for exit code 0; a child ended by a signal (exit code -1) also throws.
std::string runProgramOrThrow(const std::vector<std::string>& argv) {
    ProgramResult result = runProgram(argv);
    if (result.exitCode != 0) {
        throw std::runtime_error(joined(argv) + " failed (exit " + std::to_string(result.exitCode) +
                                 "): " + result.output);
    }
    return result.output;
}

}  // namespace kalvor::testing
