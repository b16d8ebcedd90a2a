/*
 * Runs a loopback TCP listener on its own thread and gathers everything any connected sender
 * writes into one shared buffer, which tests collect with take. The constructor binds the socket
 * and starts serve. take waits on arrived_ until enough bytes have come, a sender that sent during
 * the current take has hung up, or the timeout has run out, then it hands over the buffer and
 * clears it. received_, senderClosed_ and takes_ are shared between the two threads under mutex_,
 * and the destructor wakes serve through a pipe and joins it before closing the descriptors.
 */
#include "capture_listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace kalvor::testing {

namespace {

[[noreturn]] void failWith(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Port 0 lets the system choose a free port, and getsockname reads back the port actually bound
// into boundPort.
int listenOn(int port, int& boundPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failWith("socket");
    }
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // close may change errno, so it is saved and restored for failWith's message.
        const int error = errno;
        ::close(fd);
        errno = error;
        failWith("listen on 127.0.0.1:" + std::to_string(port));
    }
    boundPort = ntohs(address.sin_port);
    return fd;
}

// One accepted sender and the take during which it last sent bytes.
struct Sender {
    int fd;
    // Value of takes_ when this sender last delivered bytes. sent stays false until the first
    // delivery, so a connection that only opens and closes never ends a take.
    unsigned lastSentDuringTake;
    bool sent;
};

}  // namespace

CaptureListener::CaptureListener(int port) {
    listenFd_ = listenOn(port, port_);
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        failWith("pipe");
    }
    thread_ = std::thread([this] { serve(); });
}

CaptureListener::~CaptureListener() {
    const char stop = 's';
    // One byte makes the pipe readable, which ends serve's blocking poll. The write is retried on
    // EINTR so the join below is not left waiting.
    while (::write(wakePipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    ::close(listenFd_);
}

std::string CaptureListener::deviceUri() const {
    return "socket://127.0.0.1:" + std::to_string(port_);
}

std::string CaptureListener::take(std::size_t count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // Returns whatever arrived even on timeout, possibly nothing. Clearing after the move leaves
    // the buffer empty for the next take, and ++takes_ makes a later close count only if its
    // sender sends again.
    arrived_.wait_for(lock, timeout, [&] { return received_.size() >= count || senderClosed_; });
    std::string bytes = std::move(received_);
    received_.clear();
    senderClosed_ = false;
    ++takes_;
    return bytes;
}

void CaptureListener::serve() {
    std::vector<Sender> senders;
    for (;;) {
        std::vector<pollfd> fds{{wakePipe_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        for (const Sender& sender : senders) {
            fds.push_back({sender.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            continue;  // EINTR
        }
        if (fds[0].revents != 0) {
            break;
        }
        // A sender accepted below is polled from the next pass on.
        const std::size_t polled = fds.size() - 2;
        if (fds[1].revents & POLLIN) {
            const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                senders.push_back({fd, 0, false});
            }
        }
        // Entries of fds from index 2 on match senders by index, because newly accepted senders
        // are appended past polled and closed senders are erased only after this loop.
        for (std::size_t i = 0; i < polled; ++i) {
            if (fds[i + 2].revents == 0) {
                continue;
            }
            Sender& sender = senders[i];
            char chunk[65536];
            const ssize_t got = ::read(sender.fd, chunk, sizeof chunk);
            std::lock_guard lock(mutex_);
            if (got > 0) {
                received_.append(chunk, static_cast<std::size_t>(got));
                sender.lastSentDuringTake = takes_;
                sender.sent = true;
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                ::close(sender.fd);
                sender.fd = -1;
                // A close ends the waiting take only if that sender's bytes went into the current
                // take; a sender whose data an earlier take already collected can close without
                // cutting the next take short.
                senderClosed_ =
                    senderClosed_ || (sender.sent && sender.lastSentDuringTake == takes_);
            }
            arrived_.notify_all();
        }
        // Senders closed in this pass are dropped only here, once the index-matched loop has
        // finished.
        std::erase_if(senders, [](const Sender& s) { return s.fd < 0; });
    }
    for (const Sender& sender : senders) {
        ::close(sender.fd);
    }
}

}  // namespace kalvor::testing
