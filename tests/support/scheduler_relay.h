#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kalvor::testing {

// A moment in the conversation of a job with the scheduler.
enum class JobMoment {
    BeforeJob,       // before the first byte of the first POST to /printers/... (Create-Job)
    BeforeDocument,  // before the first byte of the document request (the chunked POST)
    // After the first `bodyBytes` bytes of the document request's body: of the
    // data in its chunks, which is the IPP request, then the document.
    AfterBodyBytes,
    AfterLastByte,      // before the very last byte of the document request, which follows
    AfterAnswerHeader,  // after the HTTP header of the document request's answer
};

struct StopPoint {
    JobMoment moment = JobMoment::AfterLastByte;
    std::size_t bodyBytes = 0;  // AfterBodyBytes only
};

// Sits between libcups and a scheduler's unix socket and stops the
// scheduler at an exact moment of the first job that passes. libcups
// connects to server() (cupsSetServer on the thread that prints); each
// connection is passed on byte for byte to the scheduler's socket by a pair
// of threads, with blocking writes, so a scheduler that does not read holds
// the sender up as its own socket would.
//
// At the moment, `stopScheduler` runs once (it should return when the
// scheduler no longer runs), and only then does the next byte go on. From
// there on, what the client sends keeps being passed into the stopped
// scheduler's socket as far as that takes it, also from connections the
// client has closed since: what came before the close, then the close.
// At AfterAnswerHeader the rest of that answer waits until resume().
class SchedulerRelay {
  public:
    SchedulerRelay(std::string schedulerSocket, StopPoint stop, std::function<void()> stopScheduler,
                   std::function<void()> resumeScheduler);
    // Resumes, cuts every connection and joins its threads.
    ~SchedulerRelay();

    SchedulerRelay(const SchedulerRelay&) = delete;
    SchedulerRelay& operator=(const SchedulerRelay&) = delete;

    // The relay's socket, for cupsSetServer.
    const std::string& server() const { return server_; }

    // True once the scheduler was stopped; waits at most `timeout` for it.
    bool waitForStop(std::chrono::milliseconds timeout);
    // True once `count` requests began after the stop (their headers came).
    bool waitForRequestsAfterStop(std::size_t count, std::chrono::milliseconds timeout);
    // Calls `resumeScheduler` if the scheduler was stopped, lets held bytes
    // go; no stop comes after it. Any thread may call it.
    void resume();
    // True once every connection has ended both ways; waits at most `timeout`.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

    bool stopped() const;
    // How many bytes of the document request's body (chunk data) had gone to
    // the scheduler when it was stopped.
    std::uint64_t bodyBytesAtStop() const;
    // Every request that passed, as "METHOD target", " (chunked)" added for
    // the document: what the client did, for a failure's message.
    std::vector<std::string> requests() const;

  private:
    struct Connection;
    class Framing;

    void acceptConnections();
    void open(int client);
    void pumpRequests(Connection& connection);
    void pumpAnswers(Connection& connection);
    bool passRequests(Connection& connection, std::string_view bytes);
    bool passAnswers(Connection& connection, std::string_view bytes);
    void requestBegins(Connection& connection);
    void noteBody(const Framing& framing);
    // True when this call stopped the scheduler: the stop comes once.
    bool stopHere();
    void waitUntilReleased();
    void pumpEnded();

    std::string scheduler_;
    StopPoint stop_;
    std::function<void()> stopScheduler_;
    std::function<void()> resumeScheduler_;
    std::filesystem::path folder_;
    std::string server_;
    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::thread acceptor_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::list<std::unique_ptr<Connection>> connections_;
    bool stopping_ = false;  // the moment came: the stop is under way or done
    bool stopped_ = false;
    bool resumed_ = false;   // no stop from here on
    bool released_ = false;  // the scheduler goes on, held bytes go
    bool closing_ = false;
    std::size_t requestsAfterStop_ = 0;
    std::size_t pumps_ = 0;  // running pump threads
    std::uint64_t bodyBytes_ = 0;
    std::uint64_t bodyBytesAtStop_ = 0;
    std::vector<std::string> requests_;
};

}  // namespace kalvor::testing
