#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace kalvor::testing {

// A printer stand-in: a TCP listener on 127.0.0.1 that accepts any number of
// connections in a background thread and collects every byte it receives, in
// arrival order. A CUPS queue with the device socket://127.0.0.1:port() hands
// its jobs to it, one connection per job. When a sender shuts down its side,
// the listener closes the connection, as a printer does, so the sender ends.
class CaptureListener {
  public:
    // port 0 picks a free port.
    explicit CaptureListener(int port = 0);
    ~CaptureListener();

    CaptureListener(const CaptureListener&) = delete;
    CaptureListener& operator=(const CaptureListener&) = delete;

    int port() const { return port_; }
    // socket://127.0.0.1:port, the device URI of a queue that prints here.
    std::string deviceUri() const;

    // Waits, at most `timeout`, until `count` bytes are waiting or a sender
    // that sent some of them has closed its connection; then returns every
    // byte received since the last take and forgets them. Returns what is
    // there (perhaps nothing) when the time runs out.
    std::string take(std::size_t count, std::chrono::milliseconds timeout);

  private:
    void serve();

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string received_;
    unsigned takes_ = 0;         // increases with every take
    bool senderClosed_ = false;  // a sender closed after sending untaken bytes
};

}  // namespace kalvor::testing
