/*
 * Relays each client connection on a unix socket to the scheduler's socket, and stops the
 * scheduler at one chosen byte of the first job. An acceptor thread polls the listening socket and
 * a wake pipe; each accepted connection gets a Connection and two pump threads, one per direction.
 * Each direction's bytes go through a Framing that reports header ends, data counts and last
 * bytes, and the pumps call stopHere() at the configured mark. All shared state sits under mutex_,
 * and every change is announced on changed_, which the wait methods, resume() and the destructor
 * wait on. The destructor resumes, wakes the acceptor, then shuts down and joins every pump.
 */
#include "scheduler_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kalvor::testing {

namespace {

// Largest amount one recv asks for; readSome's buffer is this size.
constexpr std::size_t kPiece = 64 * 1024;
// A header longer than this is parsed as if it had ended, so a header with no blank line cannot
// grow without bound.
constexpr std::size_t kMaxHeader = 64 * 1024;

// Reads errno when called, so callers must keep errno from the failing call until here.
[[noreturn]] void failWith(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        // ASCII letters only, whatever the locale; bytes from 0x80 up stay as they are.
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return text;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // Also drops a trailing '\r' left by the header's line split, e.g. "  chunked\r" gives
    // "chunked".
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, so a path of exactly its size does not
    // fit.
    if (path.size() >= sizeof address.sun_path) {
        throw std::runtime_error("socket path too long: " + path);
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int listenOn(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        failWith("socket");
    }
    const sockaddr_un address = addressOf(path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        // close may change errno, so it is saved and restored for failWith to report the bind or
        // listen error.
        const int error = errno;
        ::close(fd);
        errno = error;
        failWith("listen on " + path);
    }
    return fd;
}

int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        // Returns -1 instead of throwing; open() then closes the client.
        return -1;
    }
    const sockaddr_un address = addressOf(path);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Blocks while the receiver's socket is full, as a sender to it would.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer an EPIPE error instead of a SIGPIPE that would end the
        // test process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        // A send of 0 bytes counts as failure, so the loop cannot spin.
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// What came, or an empty view at the end of the stream or on an error.
std::string_view readSome(int fd, std::string& buffer) {
    // The returned view points into buffer and is valid only until the next call.
    buffer.resize(kPiece);
    for (;;) {
        const ssize_t got = ::recv(fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got > 0 ? std::string_view(buffer.data(), static_cast<std::size_t>(got))
                       : std::string_view();
    }
}

std::filesystem::path makeFolder() {
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "kalvor-relay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        failWith("mkdtemp");
    }
    return pattern;
}

}  // namespace

// The framing of the HTTP messages that pass one way on a connection, found
// as their bytes pass: where each header ends, how far a body's data has
// come, and where its last byte is, chunked or not. take() stops at each of
// those marks, so that the caller can act at that very byte.
class SchedulerRelay::Framing {
  public:
    enum class Mark {
        None,            // the bytes were used up
        HeaderEnd,       // the last byte taken ended a header
        DataMark,        // the body's data has reached the count given to markData
        BeforeLastByte,  // the next byte is the message's last
    };

    // True for the scheduler-to-client direction: only then are a status read and bodies with no
    // length run until the close.
    explicit Framing(bool answers) : answers_(answers) {}

    // Takes bytes up to the next mark or all of them: how many, and the mark.
    std::pair<std::size_t, Mark> take(std::string_view bytes) {
        // pendingMark is checked before each step so a mark reached at the end of the previous
        // call is reported before more bytes are taken.
        std::size_t used = 0;
        while (used < bytes.size()) {
            if (const Mark mark = pendingMark(); mark != Mark::None) {
                return {used, mark};
            }
            Mark mark = Mark::None;
            used += step(bytes.substr(used), mark);
            if (mark != Mark::None) {
                return {used, mark};
            }
        }
        // A mark reached by the very last byte taken is reported with this piece. Example: fixed
        // body of 5 bytes, all present: takeData takes 4, this returns {4, BeforeLastByte}; the
        // next call takes the fifth byte and ends the message.
        return {used, pendingMark()};
    }

    bool inHeader() const { return state_ == State::Header; }
    // Of the last header: its first line, answer status, and framing.
    const std::string& startLine() const { return startLine_; }
    int status() const { return status_; }
    bool chunked() const { return chunked_; }
    // The data bytes of the last body so far (chunk framing left out).
    std::uint64_t data() const { return data_; }
    void markData(std::uint64_t count) { dataMark_ = count; }

  private:
    enum class State { Header, Fixed, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose };

    Mark pendingMark() {
        // Reset on firing, so a data mark is reported once. A mark of 0 fires before any body
        // byte.
        if (dataMark_ && data_ == *dataMark_) {
            dataMark_.reset();
            return Mark::DataMark;
        }
        // For chunked bodies the last byte is the '\n' of the empty line after the zero chunk; a
        // Fixed body's is its final data byte.
        const bool lastNext = (state_ == State::Trailer && line_ == "\r") ||
                              (state_ == State::Fixed && remaining_ == 1);
        if (lastNext && !lastReported_) {
            lastReported_ = true;
            return Mark::BeforeLastByte;
        }
        return Mark::None;
    }

    // Header may stop early with a mark; line states go one byte at a time; UntilClose counts
    // everything as data.
    std::size_t step(std::string_view bytes, Mark& mark) {
        switch (state_) {
            case State::Header:
                return takeHeader(bytes, mark);
            case State::Fixed:
            case State::ChunkData:
                return takeData(bytes);
            case State::ChunkSize:
            case State::ChunkEnd:
            case State::Trailer:
                takeLineByte(bytes.front());
                return 1;
            case State::UntilClose:
                data_ += bytes.size();
                return bytes.size();
        }
        return bytes.size();
    }

    std::size_t takeHeader(std::string_view bytes, Mark& mark) {
        std::size_t used = 0;
        while (used < bytes.size()) {
            header_.push_back(bytes[used++]);
            // Only CRLF CRLF ends a header.
            if (header_.ends_with("\r\n\r\n") || header_.size() > kMaxHeader) {
                parseHeader();
                beginBody();
                mark = Mark::HeaderEnd;
                break;
            }
        }
        return used;
    }

    // Data up to the end of the chunk or body, stopping short of a mark.
    std::size_t takeData(std::string_view bytes) {
        // Limited by what is left of the chunk or body, by the data mark, and for Fixed bodies by
        // stopping one byte short until BeforeLastByte was reported. remaining_ is at least 1 in
        // Fixed, so remaining_ - 1 does not wrap.
        std::uint64_t count = std::min<std::uint64_t>(bytes.size(), remaining_);
        if (dataMark_) {
            count = std::min(count, *dataMark_ - data_);
        }
        if (state_ == State::Fixed && !lastReported_) {
            count = std::min(count, remaining_ - 1);
        }
        data_ += count;
        remaining_ -= count;
        if (remaining_ == 0 && state_ == State::Fixed) {
            endMessage();
        } else if (remaining_ == 0) {
            state_ = State::ChunkEnd;
        }
        return static_cast<std::size_t>(count);
    }

    void takeLineByte(char c) {
        line_.push_back(c);
        if (c != '\n') {
            return;
        }
        if (state_ == State::ChunkSize) {
            // Parsing hex stops at ';' or '\r', so chunk extensions are ignored: "1a\r\n" gives
            // 26. Size 0 starts the trailer.
            remaining_ = std::strtoull(line_.c_str(), nullptr, 16);
            state_ = remaining_ == 0 ? State::Trailer : State::ChunkData;
        } else if (state_ == State::ChunkEnd) {
            state_ = State::ChunkSize;
        } else if (line_ == "\r\n" || line_ == "\n") {
            endMessage();
        }
        line_.clear();
    }

    void parseHeader() {
        // exchange also leaves header_ empty for the next message.
        const std::string text = std::exchange(header_, {});
        std::size_t at = text.find("\r\n");
        startLine_ = text.substr(0, at);
        status_ = 0;
        chunked_ = false;
        length_.reset();
        if (answers_ && startLine_.size() > 9) {
            // Status starts after "HTTP/1.1 ", offset 9: "HTTP/1.1 204 No Content" gives 204.
            status_ = std::atoi(startLine_.c_str() + 9);  // "HTTP/1.1 200 OK"
        }
        // Walks the lines after the start line; the blank line at the end yields an empty field,
        // which has no colon and is skipped.
        while (at != std::string::npos && at + 2 < text.size()) {
            const std::size_t next = text.find("\r\n", at + 2);
            headerField(std::string_view(text).substr(at + 2, next - at - 2));
            at = next;
        }
    }

    void headerField(std::string_view line) {
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) {
            return;
        }
        const std::string name = lowered(std::string(trimmed(line.substr(0, colon))));
        const std::string value = lowered(std::string(trimmed(line.substr(colon + 1))));
        if (name == "content-length") {
            // A repeated Content-Length leaves the last one. It is kept even when chunked, but
            // chunked is checked first in beginBody.
            length_ = std::strtoull(value.c_str(), nullptr, 10);
        } else if (name == "transfer-encoding" && value.find("chunked") != std::string::npos) {
            chunked_ = true;
        }
    }

    // Answers 1xx, 204 and 304 have no body; an answer with no length runs
    // until the connection closes, a request with none has no body.
    void beginBody() {
        // Per-message counters reset, so data() and marks count from this body's start.
        data_ = 0;
        remaining_ = 0;
        lastReported_ = false;
        line_.clear();
        if (answers_ && (status_ < 200 || status_ == 204 || status_ == 304)) {
            endMessage();
        } else if (chunked_) {
            state_ = State::ChunkSize;
        } else if (length_ && *length_ > 0) {
            remaining_ = *length_;
            state_ = State::Fixed;
        } else if (answers_ && !length_) {
            state_ = State::UntilClose;
        } else {
            endMessage();
        }
    }

    void endMessage() {
        state_ = State::Header;
        // Drops any data mark so it cannot fire in a later body.
        dataMark_.reset();
    }

    bool answers_;
    State state_ = State::Header;
    std::string header_;
    std::string line_;
    std::string startLine_;
    int status_ = 0;
    bool chunked_ = false;
    std::optional<std::uint64_t> length_;
    // Bytes left of the fixed body or of the current chunk's data.
    std::uint64_t remaining_ = 0;
    std::uint64_t data_ = 0;
    std::optional<std::uint64_t> dataMark_;
    bool lastReported_ = false;
};

// Owned by connections_; list nodes never move, so the references the pumps hold stay valid until
// the destructor.
struct SchedulerRelay::Connection {
    int client = -1;
    int scheduler = -1;
    // Which request on the connection is the document, counted from 0.
    std::atomic<long> documentRequest{-1};
    // The requests' way: a request's header is held until it is whole, so
    // that a stop before the request comes before its first byte.
    Framing requests{false};
    // The current request's header bytes not yet sent.
    std::string header;
    long requestCount = 0;
    // The answers' way.
    Framing answers{true};
    long finalAnswers = 0;  // 1xx answers left out
    std::thread requestPump;
    std::thread answerPump;
};

// folder_ is declared before server_, so it is built first and server_ can use it.
SchedulerRelay::SchedulerRelay(std::string schedulerSocket, StopPoint stop,
                               std::function<void()> stopScheduler,
                               std::function<void()> resumeScheduler)
    : scheduler_(std::move(schedulerSocket)),
      stop_(stop),
      stopScheduler_(std::move(stopScheduler)),
      resumeScheduler_(std::move(resumeScheduler)),
      folder_(makeFolder()),
      server_((folder_ / "relay.sock").string()) {
    // A throwing constructor runs no destructor, so the socket and folder are cleaned here. If
    // pipe2 fails, no pipe end is open.
    try {
        listenFd_ = listenOn(server_);
        if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
            failWith("pipe");
        }
    } catch (...) {
        if (listenFd_ >= 0) {
            ::close(listenFd_);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        throw;
    }
    // Started last, once every descriptor it polls exists.
    acceptor_ = std::thread([this] { acceptConnections(); });
}

SchedulerRelay::~SchedulerRelay() {
    // Lets a stopped scheduler go on and releases an answer held in waitUntilReleased; closing_
    // also wakes such a waiter.
    resume();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    const char wake = 'x';
    // The byte makes the wake pipe readable, which ends acceptConnections' poll.
    while (::write(wakePipe_[1], &wake, 1) < 0 && errno == EINTR) {
    }
    acceptor_.join();
    // No connection is added now: cut them all, which ends every pump.
    for (const auto& connection : connections_) {
        ::shutdown(connection->client, SHUT_RDWR);
        ::shutdown(connection->scheduler, SHUT_RDWR);
    }
    // Shutdown comes first because a pump blocked in recv or send returns only once its socket is
    // shut down.
    for (const auto& connection : connections_) {
        connection->requestPump.join();
        connection->answerPump.join();
        ::close(connection->client);
        ::close(connection->scheduler);
    }
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool SchedulerRelay::waitForStop(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return stopped_; });
}

bool SchedulerRelay::waitForRequestsAfterStop(std::size_t count,
                                              std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requestsAfterStop_ >= count; });
}

void SchedulerRelay::resume() {
    std::unique_lock lock(mutex_);
    // resumed_ is set before waiting so any later stopHere returns false.
    if (resumed_) {
        return;
    }
    resumed_ = true;  // no stop from here on
    // A stop under way on a pump thread finishes before the scheduler goes on.
    changed_.wait(lock, [this] { return stopped_ || !stopping_; });
    // resumeScheduler runs only if stopScheduler ran; the mutex is released so pumps are not
    // blocked while it runs.
    if (stopped_) {
        lock.unlock();
        resumeScheduler_();
        lock.lock();
    }
    released_ = true;
    changed_.notify_all();
}

bool SchedulerRelay::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return pumps_ == 0; });
}

bool SchedulerRelay::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

std::uint64_t SchedulerRelay::bodyBytesAtStop() const {
    std::lock_guard lock(mutex_);
    return bodyBytesAtStop_;
}

std::vector<std::string> SchedulerRelay::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void SchedulerRelay::acceptConnections() {
    for (;;) {
        pollfd fds[2] = {{wakePipe_[0], POLLIN, 0}, {listenFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            // Any poll error is retried, not only EINTR.
            continue;  // EINTR
        }
        if (fds[0].revents != 0) {
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            // A failed accept is ignored and polling goes on.
            const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                open(client);
            }
        }
    }
}

// A scheduler that cannot be reached leaves the client a closed connection.
void SchedulerRelay::open(int client) {
    const int scheduler = connectTo(scheduler_);
    if (scheduler < 0) {
        ::close(client);
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->client = client;
    connection->scheduler = scheduler;
    // Reference taken before the move; the pointed-to object does not move with the unique_ptr.
    Connection& added = *connection;
    {
        std::lock_guard lock(mutex_);
        // Counted before the threads start so waitUntilIdle cannot see 0 between open and a pump's
        // start.
        pumps_ += 2;
        connections_.push_back(std::move(connection));
    }
    // Threads are stored after the lock is released; the destructor joins them only after joining
    // the acceptor, so both are stored by then.
    added.requestPump = std::thread([this, &added] { pumpRequests(added); });
    added.answerPump = std::thread([this, &added] { pumpAnswers(added); });
}

void SchedulerRelay::pumpRequests(Connection& connection) {
    std::string buffer;
    bool passing = true;
    for (std::string_view bytes = readSome(connection.client, buffer); passing && !bytes.empty();
         bytes = readSome(connection.client, buffer)) {
        passing = passRequests(connection, bytes);
    }
    if (passing) {
        // The client closed: what it sent goes on, then the close.
        writeAll(connection.scheduler, connection.header);
        ::shutdown(connection.scheduler, SHUT_WR);
    } else {
        ::shutdown(connection.client, SHUT_RD);  // the scheduler is gone: the client's writes fail
    }
    pumpEnded();
}

void SchedulerRelay::pumpAnswers(Connection& connection) {
    std::string buffer;
    bool passing = true;
    for (std::string_view bytes = readSome(connection.scheduler, buffer); passing && !bytes.empty();
         bytes = readSome(connection.scheduler, buffer)) {
        passing = passAnswers(connection, bytes);
    }
    if (passing) {
        ::shutdown(connection.client, SHUT_WR);
    } else {
        ::shutdown(connection.scheduler, SHUT_RD);  // the client is gone
    }
    pumpEnded();
}

// False when the scheduler's side is gone.
bool SchedulerRelay::passRequests(Connection& connection, std::string_view bytes) {
    Framing& framing = connection.requests;
    while (!bytes.empty()) {
        // Read before take, which may end the header: the piece belongs to the header if the
        // header was still being read.
        const bool inHeader = framing.inHeader();
        const auto [used, mark] = framing.take(bytes);
        const std::string_view piece = bytes.substr(0, used);
        bytes.remove_prefix(used);
        // Header bytes are held until the header is whole, so a stop at its end comes before the
        // request's first byte.
        if (inHeader) {
            connection.header.append(piece);
        } else {
            // bodyBytes_ already includes this piece, which is written before any stop this step
            // makes, so bodyBytesAtStop_ counts bytes sent.
            noteBody(framing);
            if (!writeAll(connection.scheduler, piece)) {
                return false;
            }
        }
        if (mark == Framing::Mark::HeaderEnd) {
            // requestBegins may stop the scheduler; only afterwards does the header go, blocking
            // if the stopped scheduler's socket is full.
            requestBegins(connection);
            if (!writeAll(connection.scheduler, std::exchange(connection.header, {}))) {
                return false;
            }
        } else if (mark == Framing::Mark::DataMark ||
                   (mark == Framing::Mark::BeforeLastByte && framing.chunked() &&
                    stop_.moment == JobMoment::AfterLastByte)) {
            stopHere();
        }
    }
    return true;
}

// False when the client's side is gone.
bool SchedulerRelay::passAnswers(Connection& connection, std::string_view bytes) {
    Framing& framing = connection.answers;
    while (!bytes.empty()) {
        const auto [used, mark] = framing.take(bytes);
        if (!writeAll(connection.client, bytes.substr(0, used))) {
            return false;
        }
        bytes.remove_prefix(used);
        // 1xx answers are passed on but not counted, so 100 Continue then 200 counts one answer.
        if (mark != Framing::Mark::HeaderEnd || framing.status() < 200) {
            continue;
        }
        // Request k's final answer is the k-th final answer: Create-Job as 0 and a chunked
        // Send-Document as 1 give documentRequest 1, matched by the second final answer.
        const bool documentAnswer = connection.finalAnswers++ == connection.documentRequest;
        if (documentAnswer && stop_.moment == JobMoment::AfterAnswerHeader && stopHere()) {
            // The header was written above, so the client has it while the body waits.
            waitUntilReleased();  // the rest of the answer waits for the scheduler
        }
    }
    return true;
}

void SchedulerRelay::requestBegins(Connection& connection) {
    Framing& framing = connection.requests;
    const long number = connection.requestCount++;
    // Drops the last word, the HTTP version: "POST /printers/p HTTP/1.1" gives "POST /printers/p".
    const std::string line = framing.startLine().substr(0, framing.startLine().rfind(' '));
    const bool chunked = framing.chunked();
    const bool createsJob = !chunked && line.starts_with("POST /printers/");
    if (chunked) {
        // Each chunked request becomes the document request; the latest one wins.
        connection.documentRequest = number;
        if (stop_.moment == JobMoment::AfterBodyBytes) {
            framing.markData(stop_.bodyBytes);
        }
    }
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(line + (chunked ? " (chunked)" : ""));
        if (stopped_) {
            ++requestsAfterStop_;
        }
    }
    changed_.notify_all();
    // Runs before the header is written, so these stops come before the request's first byte.
    if ((stop_.moment == JobMoment::BeforeJob && createsJob) ||
        (stop_.moment == JobMoment::BeforeDocument && chunked)) {
        stopHere();
    }
}

void SchedulerRelay::noteBody(const Framing& framing) {
    // Only chunked bodies count as document data.
    if (framing.chunked()) {
        std::lock_guard lock(mutex_);
        bodyBytes_ = framing.data();
    }
}

bool SchedulerRelay::stopHere() {
    {
        std::lock_guard lock(mutex_);
        // stopping_ makes the stop happen once across both pumps.
        if (stopping_ || resumed_) {
            return false;
        }
        stopping_ = true;
        bodyBytesAtStop_ = bodyBytes_;
    }
    // Runs outside the mutex; the calling pump passes nothing further in its direction until it
    // returns.
    stopScheduler_();
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    changed_.notify_all();
    return true;
}

void SchedulerRelay::waitUntilReleased() {
    std::unique_lock lock(mutex_);
    // Also returns when the relay closes.
    changed_.wait(lock, [this] { return released_ || closing_; });
}

void SchedulerRelay::pumpEnded() {
    {
        std::lock_guard lock(mutex_);
        // Counts pump threads still running, which waitUntilIdle waits to reach 0.
        --pumps_;
    }
    changed_.notify_all();
}

}  // namespace kalvor::testing
