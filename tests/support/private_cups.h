#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kalvor::testing {

// A job as the scheduler reports it.
struct CupsJob {
    int id = 0;
    std::string title;  // the job name it was given
    std::string state;  // "pending", "held", "processing", "stopped", "canceled", "aborted",
                        // "completed"
};

// A CUPS scheduler of the test's own: cupsd runs in the foreground from a
// temporary folder (configuration, spool, logs and its socket), with no
// network listener and no systemd. While it lives, CUPS_SERVER in this
// process names its socket and CUPS_SERVERROOT its folder, so libcups calls
// and the programs started from here (lpadmin, lp, a window under test) talk
// to it and read no client settings of the machine's own CUPS. The
// destructor stops it by its PID, whatever state it is in, restores both
// variables and removes the folder. One at a time per process, because it
// owns those variables. Create it on a thread that outlives it: the
// scheduler is also told to end (SIGTERM) when that thread dies.
class PrivateCups {
  public:
    // Starts the scheduler and waits until lpstat says it is running, and
    // points libcups in this thread at it (cupsSetServer); throws
    // std::runtime_error, with the scheduler's own complaint, when it does not
    // come up.
    PrivateCups();
    ~PrivateCups();

    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // True when cupsd and the CUPS client programs are installed.
    static bool installed();
    // Why a test that needs a scheduler is skipped when they are not.
    static constexpr const char* kNotInstalled =
        "CUPS is not installed (cupsd, cups-client and the socket backend of package cups are "
        "needed); the spooler tests need a real scheduler";

    const std::filesystem::path& folder() const { return folder_; }
    // The scheduler's socket: the value of CUPS_SERVER.
    const std::string& server() const { return server_; }
    // "CUPS_SERVER=<socket>", for the environment of a child process.
    std::string serverEnvironment() const { return "CUPS_SERVER=" + server_; }
    // "CUPS_SERVERROOT=<folder>", the client settings (lpoptions) of the run.
    std::string serverRootEnvironment() const { return "CUPS_SERVERROOT=" + folder_.string(); }
    pid_t pid() const { return pid_; }
    bool running() const { return pid_ > 0; }

    // Queues, through the CUPS administration programs. Each throws
    // std::runtime_error with the program's output when it fails.
    // A raw queue (no driver) delivering to socket://127.0.0.1:port.
    void addRawQueue(const std::string& name, int port);
    void setDefault(const std::string& name);   // lpadmin -d
    void removeQueue(const std::string& name);  // lpadmin -x
    void reject(const std::string& name);       // cupsreject: new jobs are refused
    void accept(const std::string& name);       // cupsaccept
    void disable(const std::string& name);      // cupsdisable: jobs wait in the queue
    void enable(const std::string& name);       // cupsenable
    // A named set of options on a queue ("queue/instance" in the run's
    // lpoptions), which libcups lists as a destination of its own. libcups
    // reads CUPS_SERVERROOT once per thread: a thread started after this
    // scheduler sees it.
    void addInstance(const std::string& queue, const std::string& instance);

    // Every job of the queue the scheduler knows of, finished or not, oldest first.
    std::vector<CupsJob> jobs(const std::string& queue) const;

    // The scheduler's error log, for messages when something went wrong.
    std::string errorLog() const;

    // SIGSTOP and SIGCONT: a scheduler that takes connections but never answers.
    void pause();
    void resume();

    // Stops the scheduler now (SIGTERM, SIGKILL after a grace time); CUPS_SERVER
    // keeps naming its socket, so clients find nobody there.
    void stop();

  private:
    void writeConfiguration() const;
    void start();
    void waitUntilRunning();
    void setEnvironment(const std::string& name, const std::string& value);
    void restoreEnvironment() noexcept;

    std::filesystem::path folder_;
    std::string server_;
    // The variables set for the scheduler and what they held before.
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment_;
    pid_t pid_ = -1;
};

}  // namespace kalvor::testing
