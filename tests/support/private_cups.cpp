/*
 * Runs a private cupsd for tests. The constructor makes a temporary folder, points CUPS_SERVER and
 * CUPS_SERVERROOT at it, writes the configuration, forks the scheduler and polls lpstat until it
 * reports running; if any step throws, it undoes all of this. Queue changes go through the CUPS
 * command-line programs via runProgramOrThrow, while job listing talks to the socket through
 * libcups. stop, which the destructor also calls, sends SIGCONT and then SIGTERM, and sends
 * SIGKILL once the grace time runs out; the destructor then restores the saved variables and
 * deletes the folder.
 */
#include "private_cups.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "file_bytes.h"
#include "run_program.h"

namespace kalvor::testing {

namespace {

using namespace std::chrono_literals;

// How long lpstat may take to report the scheduler running, how long the scheduler gets to exit
// after SIGTERM, and the sleep between checks in both loops.
constexpr auto kStartTimeout = 10s;
constexpr auto kStopGrace = 10s;
constexpr auto kPollInterval = 10ms;

// What the tests need besides cupsd: the administration programs and the
// socket backend that delivers to a CaptureListener.
constexpr std::array kClientPrograms{"lpadmin",    "lpstat",      "cupsreject",
                                     "cupsaccept", "cupsdisable", "cupsenable"};
// Checked by its fixed path for execute permission, not searched for through PATH.
constexpr const char* kSocketBackend = "/usr/lib/cups/backend/socket";

// Job states by their IPP number (3 to 9).
constexpr std::array<const char*, 7> kJobStates{"pending",  "held",    "processing", "stopped",
                                                "canceled", "aborted", "completed"};

// mkdtemp replaces the six X characters in the buffer itself, so the string becomes the real name
// of the new folder.
std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvor-cups-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp: " + std::string(std::strerror(errno)));
    }
    // Backends run as the lp user and must reach the spool files inside.
    ::chmod(pattern.c_str(), 0755);
    return pattern;
}

// Strips spaces, tabs and line ends at both ends; blank or empty text gives an empty string, since
// first is npos then.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// Whether the child has ended; reaps it when it has.
bool hasEnded(pid_t pid) {
    // With WNOHANG the call returns at once; only a return equal to pid means the child has ended
    // and is now reaped.
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

// Needs cupsd, all six client programs found through findProgram, and an executable socket
// backend.
bool PrivateCups::installed() {
    return !findProgram("cupsd").empty() &&
           std::all_of(kClientPrograms.begin(), kClientPrograms.end(),
                       [](const char* name) { return !findProgram(name).empty(); }) &&
           ::access(kSocketBackend, X_OK) == 0;
}

PrivateCups::PrivateCups() {
    if (!installed()) {
        throw std::runtime_error(
            "CUPS is not installed (cupsd, its client programs or the socket "
            "backend is missing)");
    }
    folder_ = makeFolder();
    server_ = (folder_ / "cups.sock").string();
    // The variables are set before the configuration is written and the scheduler started, so the
    // lpstat polls in waitUntilRunning reach this scheduler.
    setEnvironment("CUPS_SERVER", server_);
    setEnvironment("CUPS_SERVERROOT", folder_.string());
    cupsSetServer(server_.c_str());  // libcups keeps the server it read first
    // A constructor that throws gets no destructor call, so this undoes the same steps as the
    // destructor, in the same order, before rethrowing.
    try {
        writeConfiguration();
        start();
        waitUntilRunning();
    } catch (...) {
        stop();
        restoreEnvironment();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
}

PrivateCups::~PrivateCups() {
    stop();
    restoreEnvironment();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// Records the old value, or that there was none, before overwriting it, so restoreEnvironment can
// put back what was there.
void PrivateCups::setEnvironment(const std::string& name, const std::string& value) {
    const char* previous = std::getenv(name.c_str());
    savedEnvironment_.emplace_back(
        name, previous != nullptr ? std::optional<std::string>(previous) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void PrivateCups::restoreEnvironment() noexcept {
    for (const auto& [name, previous] : savedEnvironment_) {
        if (previous) {
            ::setenv(name.c_str(), previous->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    savedEnvironment_.clear();
    // A null server makes libcups fall back to its default lookup instead of the socket of a
    // removed folder.
    cupsSetServer(nullptr);
}

// Makes the spool, cache and state folders that cups-files.conf names, then writes the two files
// that cupsd is started with.
void PrivateCups::writeConfiguration() const {
    const std::string dir = folder_.string();
    for (const char* sub : {"spool", "cache", "state"}) {
        std::filesystem::create_directory(folder_ / sub);
    }
    // An empty Location block: without one, root's local requests are refused.
    writeFile(folder_ / "cupsd.conf", "Listen " + server_ +
                                          "\n"
                                          "Browsing No\n"
                                          "LogLevel warn\n"
                                          "WebInterface No\n"
                                          "<Location />\n"
                                          "</Location>\n");
    // Every path inside the folder, so nothing of the system's CUPS is touched.
    writeFile(folder_ / "cups-files.conf",
              "ServerRoot " + dir + "\nRequestRoot " + dir + "/spool\nCacheDir " + dir +
                  "/cache\nStateDir " + dir + "/state\nErrorLog " + dir + "/error_log\nAccessLog " +
                  dir + "/access_log\nPageLog " + dir + "/page_log\nPrintcap " + dir +
                  "/printcap\n");
}

// argv is built before fork so the child needs no allocation; -f keeps cupsd in the foreground, so
// the forked pid is the scheduler itself, and -c and -s name the two files.
void PrivateCups::start() {
    const std::string cupsd = findProgram("cupsd");
    const std::string conf = (folder_ / "cupsd.conf").string();
    const std::string files = (folder_ / "cups-files.conf").string();
    const std::string output = (folder_ / "cupsd.out").string();
    std::array<char*, 7> argv{const_cast<char*>(cupsd.c_str()),
                              const_cast<char*>("-f"),
                              const_cast<char*>("-c"),
                              const_cast<char*>(conf.c_str()),
                              const_cast<char*>("-s"),
                              const_cast<char*>(files.c_str()),
                              nullptr};
    // The parent's pid is taken before fork so the child can tell whether its parent died before
    // prctl took effect, and exit instead of starting a scheduler nobody will stop.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        throw std::runtime_error("fork: " + std::string(std::strerror(errno)));
    }
    if (pid == 0) {
        // Only async-signal-safe calls here. The scheduler also ends when
        // this process dies without running its destructor.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        // Output goes to cupsd.out in the folder, which waitUntilRunning quotes when the scheduler
        // quits at start.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // A failed exec shows up later only as an early exit with code 127, which waitUntilRunning
    // reports.
    pid_ = pid;
}

// Polls every 10 ms for up to 10 s. An early exit is reaped and pid_ cleared, so a later stop does
// nothing, and it is reported with the scheduler's output and error log.
void PrivateCups::waitUntilRunning() {
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (hasEnded(pid_)) {
            pid_ = -1;
            throw std::runtime_error("cupsd ended at start: " + readFile(folder_ / "cupsd.out") +
                                     errorLog());
        }
        // lpstat exits 0 either way; only its text tells.
        if (trimmed(runProgram({"lpstat", "-r"}).output) == "scheduler is running") {
            return;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    throw std::runtime_error("cupsd did not come up within 10 s: " + errorLog());
}

void PrivateCups::stop() {
    // Nothing to do when the scheduler never started, was already stopped, or was found ended.
    if (pid_ <= 0) {
        return;
    }
    ::kill(pid_, SIGCONT);  // a paused scheduler cannot act on SIGTERM
    ::kill(pid_, SIGTERM);
    // Waits up to kStopGrace; past it, SIGKILL and a blocking waitpid ensure the process is reaped
    // before pid_ is cleared.
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (!hasEnded(pid_)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    pid_ = -1;
}

// Once stop has run, pid_ is -1, so pause and resume send nothing.
void PrivateCups::pause() {
    if (pid_ > 0) {
        ::kill(pid_, SIGSTOP);
    }
}

void PrivateCups::resume() {
    if (pid_ > 0) {
        ::kill(pid_, SIGCONT);
    }
}

// The device URI has the same form as CaptureListener::deviceUri for the given port; -m raw gives
// the queue no driver.
void PrivateCups::addRawQueue(const std::string& name, int port) {
    // -E after -p enables the queue and lets it accept jobs.
    runProgramOrThrow({"lpadmin", "-p", name, "-E", "-v",
                       "socket://127.0.0.1:" + std::to_string(port), "-m", "raw"});
}

void PrivateCups::setDefault(const std::string& name) {
    runProgramOrThrow({"lpadmin", "-d", name});
}

void PrivateCups::removeQueue(const std::string& name) {
    runProgramOrThrow({"lpadmin", "-x", name});
}

void PrivateCups::reject(const std::string& name) {
    runProgramOrThrow({"cupsreject", name});
}

void PrivateCups::accept(const std::string& name) {
    runProgramOrThrow({"cupsaccept", name});
}

void PrivateCups::disable(const std::string& name) {
    runProgramOrThrow({"cupsdisable", name});
}

void PrivateCups::enable(const std::string& name) {
    runProgramOrThrow({"cupsenable", name});
}

// Appends, so several instances build up in one file; each line gives its instance
// job-priority=60.
void PrivateCups::addInstance(const std::string& queue, const std::string& instance) {
    // Written straight into the run's own lpoptions: the lpoptions program
    // would write the user's ~/.cups/lpoptions, outside the folder.
    std::ofstream out(folder_ / "lpoptions", std::ios::app);
    out << "Dest " << queue << "/" << instance << " job-priority=60\n";
    if (!out) {
        throw std::runtime_error("Cannot write " + (folder_ / "lpoptions").string());
    }
}

std::vector<CupsJob> PrivateCups::jobs(const std::string& queue) const {
    // Opens a new connection on each call, with a 5000 ms timeout, and closes it once the list has
    // been fetched.
    http_t* http = httpConnect2(server_.c_str(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (http == nullptr) {
        throw std::runtime_error("Cannot connect to " + server_);
    }
    cups_job_t* found = nullptr;
    // CUPS_WHICHJOBS_ALL includes finished jobs, and 0 for myjobs lists the jobs of every user.
    const int count = cupsGetJobs2(http, &found, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    // The error text is read before httpClose; only a status past the successful range counts as a
    // reason.
    const std::string reason =
        cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE ? cupsLastErrorString() : "no reason given";
    httpClose(http);
    if (count < 0) {
        throw std::runtime_error("Cannot list the jobs of " + queue + ": " + reason);
    }
    std::vector<CupsJob> jobs;
    for (int i = 0; i < count; ++i) {
        // IPP numbers job states from 3 (pending), so subtracting it indexes kJobStates: 9
        // (completed) gives 6, and anything outside 0 to 6 becomes "unknown".
        const int state = static_cast<int>(found[i].state) - IPP_JSTATE_PENDING;
        const bool known = state >= 0 && state < static_cast<int>(kJobStates.size());
        jobs.push_back({found[i].id, found[i].title ? found[i].title : "",
                        known ? kJobStates[static_cast<std::size_t>(state)] : "unknown"});
    }
    // The libcups array is freed only after every title has been copied into a std::string.
    cupsFreeJobs(count, found);
    // Sorting by id gives oldest first, because the scheduler numbers jobs upward; the order
    // libcups returns is not relied on.
    std::sort(jobs.begin(), jobs.end(),
              [](const CupsJob& a, const CupsJob& b) { return a.id < b.id; });
    return jobs;
}

// Empty when the log does not exist yet, because readFile returns nothing for a file it cannot
// read.
std::string PrivateCups::errorLog() const {
    return readFile(folder_ / "error_log");
}

}  // namespace kalvor::testing
