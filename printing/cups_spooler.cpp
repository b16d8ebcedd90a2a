#include "cups_spooler.h"

#include <cups/cups.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "connection_problem.h"
#include "definition/quoted_text.h"
#include "system_spooler.h"

namespace kalvor {

namespace {

// Writing to a scheduler that went away raises SIGPIPE, which would end the
// program. While a guard lives, this thread gets EPIPE instead, and a SIGPIPE
// raised meanwhile is taken off the thread before the mask is restored.
class PipeSignalGuard {
  public:
    PipeSignalGuard() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~PipeSignalGuard() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&pipe_, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalGuard(const PipeSignalGuard&) = delete;
    PipeSignalGuard& operator=(const PipeSignalGuard&) = delete;

  private:
    sigset_t pipe_;
    sigset_t previous_;
    bool wasPending_ = false;
};

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// libcups waits in slices of this length and asks untilDeadline after each
// whether to go on: one deadline bounds all the waits of a call, however
// many requests and retries it makes.
constexpr double kSliceSeconds = 0.1;
constexpr milliseconds kRetryPause{100};
// Of the time for a job's fate, the share spent waiting for the answer on
// the job's own connection; the rest asks for the job's state afresh.
constexpr double kAnswerShare = 0.6;

int untilDeadline(http_t*, void* deadline) {
    return Clock::now() < *static_cast<const Clock::time_point*>(deadline) ? 1 : 0;
}

void pauseBefore(Clock::time_point deadline) {
    std::this_thread::sleep_for(std::min<Clock::duration>(kRetryPause, deadline - Clock::now()));
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<milliseconds::rep>(left.count(), 1));
}

// A connection to the scheduler whose waits give up at *deadline (the
// pointer is kept by libcups: it must outlive the connection). Null, with
// errno set, when none can be made.
http_t* connectUntil(const Clock::time_point* deadline, int& error) {
    error = 0;
    http_t* http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (http == nullptr) {
        error = errno;
        return nullptr;
    }
    httpSetTimeout(http, kSliceSeconds, untilDeadline, const_cast<Clock::time_point*>(deadline));
    if (httpReconnect2(http, millisecondsUntil(*deadline), nullptr) != 0) {
        error = httpError(http);
        httpClose(http);
        return nullptr;
    }
    return http;
}

// A read that ran out says ETIMEDOUT, a write that ran out EAGAIN; a
// scheduler that went away resets or refuses the connection.
bool silentError(int error) {
    return error == ETIMEDOUT || error == EAGAIN || error == EWOULDBLOCK;
}

bool goneError(int error) {
    return error == ECONNRESET || error == ECONNREFUSED || error == EPIPE || error == ENOENT ||
           error == ECONNABORTED || error == ENOTCONN;
}

bool isError(ipp_status_t status) {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// What the scheduler's refusals mean, in the program's words: its own text
// is English.
// clang-format off
constexpr std::array kStatusProblems{
    std::pair{IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,  "printer tidak menerima pekerjaan (antreannya ditutup)"},
    std::pair{IPP_STATUS_ERROR_NOT_FOUND,           "printer tidak ada di layanan cetak"},
    std::pair{IPP_STATUS_ERROR_GONE,                "printer tidak ada lagi di layanan cetak"},
    std::pair{IPP_STATUS_ERROR_FORBIDDEN,           "layanan cetak menolak pengguna ini"},
    std::pair{IPP_STATUS_ERROR_NOT_AUTHENTICATED,   "layanan cetak meminta login"},
    std::pair{IPP_STATUS_ERROR_NOT_AUTHORIZED,      "layanan cetak menolak pengguna ini"},
    std::pair{IPP_STATUS_ERROR_NOT_POSSIBLE,        "permintaan tidak dapat dipenuhi printer ini"},
    std::pair{IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED, "printer tidak menerima data mentah"},
    std::pair{IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, "layanan cetak sedang tidak tersedia"},
    std::pair{IPP_STATUS_ERROR_BUSY,                "layanan cetak sedang sibuk"},
    std::pair{IPP_STATUS_ERROR_DEVICE,              "printer bermasalah"},
    std::pair{IPP_STATUS_ERROR_TEMPORARY,           "printer sedang bermasalah"},
    std::pair{IPP_STATUS_ERROR_JOB_CANCELED,        "pekerjaan dibatalkan"},
};
// clang-format on

// The reason of the last failed request: the program's words for its IPP
// status, or for the system error libcups passed on as text ("Broken pipe");
// for any other status the scheduler's own text follows the program's words,
// where it may help.
std::string lastRequestProblem() {
    const ipp_status_t status = cupsLastError();
    const char* given = cupsLastErrorString();
    const std::string text = given != nullptr && *given != '\0' ? given : ippErrorString(status);
    for (const auto& [code, words] : kStatusProblems) {
        if (status == code) {
            return words;
        }
    }
    if (auto problem = connectionProblemOfText(text)) {
        return *problem;
    }
    return "layanan cetak menolak permintaan (" + text + ")";
}

std::string printerUri(const std::string& name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.c_str());
    return uri;
}

// Create-Job by hand: cupsCreateJob first looks the destination up by name,
// and for a queue it does not find it searches the network on the default
// connection, which has no time limit, then reports a stale "No such file or
// directory" instead of the scheduler's reason.
int createJob(http_t* http, const std::string& printer, const std::string& title) {
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
    ipp_t* response = cupsDoRequest(http, request, ("/printers/" + printer).c_str());
    ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
    const int jobId = id != nullptr ? ippGetInteger(id, 0) : 0;
    ippDelete(response);
    return jobId;
}

// The queues, the default one first. Instances are option sets of a queue,
// not printers of their own.
std::vector<std::string> queueNames(const cups_dest_t* dests, int count) {
    std::string defaultName;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (dests[i].is_default) {
            defaultName = dests[i].name;
        }
        if (dests[i].instance == nullptr) {
            names.emplace_back(dests[i].name);
        }
    }
    const auto found = std::find(names.begin(), names.end(), defaultName);
    if (found != names.end()) {
        std::rotate(names.begin(), found, found + 1);
    }
    return names;
}

// Whether the scheduler answers at all. An OPTIONS request costs it nothing,
// and libcups sends it without the fixed second it waits for "100 Continue"
// before the body of every IPP request: a scheduler that never answers is
// found out within the connection's own time limit.
bool schedulerAnswers(http_t* http) {
    if (httpOptions(http, "*") != 0) {
        return false;
    }
    http_status_t status = HTTP_STATUS_CONTINUE;
    while (status == HTTP_STATUS_CONTINUE) {
        status = httpUpdate(http);
    }
    if (status == HTTP_STATUS_ERROR) {
        return false;  // the connection keeps the reason
    }
    httpFlush(http);
    return true;
}

std::string secondsText(milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%g detik", static_cast<double>(time.count()) / 1000.0);
    return text;
}

std::string silentText(milliseconds bound) {
    return "layanan cetak tidak menjawab dalam " + secondsText(bound);
}

struct IppDelete {
    void operator()(ipp_t* ipp) const noexcept { ippDelete(ipp); }
};
using IppResponse = std::unique_ptr<ipp_t, IppDelete>;

struct HttpClose {
    void operator()(http_t* http) const noexcept { httpClose(http); }
};

// Every keyword of a multi-valued attribute, "none" left out.
std::vector<std::string> keywords(ipp_t* response, const char* name) {
    std::vector<std::string> values;
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_KEYWORD);
    for (int i = 0; i < ippGetCount(attribute); ++i) {
        const char* value = ippGetString(attribute, i, nullptr);
        if (value != nullptr && std::strcmp(value, "none") != 0) {
            values.emplace_back(value);
        }
    }
    return values;
}

std::string unreachableText(int error) {
    return "layanan cetak di " + quotedName(cupsServer()) +
           " tidak dapat dihubungi: " + (error != 0 ? connectionProblem(error) : "tanpa alasan");
}

// One request on a connection made for it alone, so that a read never
// shares the connection of a job this object may be printing on another
// thread; `what` with the reason when no good answer comes by `deadline`
// (silent when none came at all).
IppResponse ask(ipp_t* request, const std::string& what, Clock::time_point deadline,
                milliseconds bound) {
    PipeSignalGuard guard;
    int error = 0;
    const std::unique_ptr<http_t, HttpClose> http(connectUntil(&deadline, error));
    if (http == nullptr) {
        ippDelete(request);
        throw SpoolerUnreachableError(what + ": " + unreachableText(error));
    }
    IppResponse response(cupsDoRequest(http.get(), request, "/"));
    const int connectionError = httpError(http.get());
    if (response == nullptr) {
        if (silentError(connectionError) || goneError(connectionError)) {
            throw SpoolerSilentError(what + ": " +
                                     (silentError(connectionError)
                                          ? silentText(bound)
                                          : connectionProblem(connectionError)));
        }
        throw SpoolerError(what + ": " + lastRequestProblem());
    }
    if (isError(ippGetStatusCode(response.get()))) {
        throw SpoolerError(what + ": " + lastRequestProblem());
    }
    return response;
}

ipp_t* jobRequest(ipp_op_t operation, const std::string& printer, int jobId) {
    ipp_t* request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    return request;
}

PrinterStatus readPrinterStatus(const std::string& printer, Clock::time_point deadline,
                                milliseconds bound) {
    static constexpr std::array kAttributes{"printer-state", "printer-state-reasons",
                                            "printer-is-accepting-jobs", "printer-state-message"};
    ipp_t* query = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).c_str());
    ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  kAttributes.size(), nullptr, kAttributes.data());
    const IppResponse response = ask(
        query, "Status printer " + quotedName(printer) + " tidak dapat dibaca", deadline, bound);
    PrinterStatus status;
    const int state =
        ippGetInteger(ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM), 0);
    if (state == IPP_PSTATE_PROCESSING) {
        status.state = PrinterState::Processing;
    } else if (state == IPP_PSTATE_STOPPED) {
        status.state = PrinterState::Stopped;
    }
    status.reasons = keywords(response.get(), "printer-state-reasons");
    ipp_attribute_t* accepting =
        ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
    status.acceptingJobs = accepting == nullptr || ippGetBoolean(accepting, 0) != 0;
    const char* message = ippGetString(
        ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT), 0, nullptr);
    status.message = message != nullptr ? message : "";
    return status;
}

JobStatus readJobStatus(const std::string& printer, int jobId, Clock::time_point deadline,
                        milliseconds bound) {
    static constexpr std::array kAttributes{"job-state", "job-state-reasons"};
    ipp_t* query = jobRequest(IPP_OP_GET_JOB_ATTRIBUTES, printer, jobId);
    ippAddStrings(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  kAttributes.size(), nullptr, kAttributes.data());
    const std::string what = "Status pekerjaan " + std::to_string(jobId) + " pada printer " +
                             quotedName(printer) + " tidak dapat dibaca";
    const IppResponse response = ask(query, what, deadline, bound);
    const int state = ippGetInteger(ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM), 0);
    if (state < IPP_JSTATE_PENDING || state > IPP_JSTATE_COMPLETED) {
        throw SpoolerError(what + ": layanan cetak tidak memberi status");
    }
    return JobStatus{static_cast<JobState>(state - IPP_JSTATE_PENDING),
                     keywords(response.get(), "job-state-reasons")};
}

bool contains(const std::vector<std::string>& values, std::string_view value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The scheduler has cancelled or aborted the job: it does not print.
class JobEnded : public SpoolerError {
  public:
    using SpoolerError::SpoolerError;
};

// What the job's state says of its fate; nothing while the scheduler is
// still taking its document in.
std::optional<FinishedJob> readFate(const std::string& printer, int jobId,
                                    Clock::time_point deadline, milliseconds bound) {
    const JobStatus job = readJobStatus(printer, jobId, deadline, bound);
    // The scheduler holds a job while it takes its document in: that says
    // nothing yet.
    const bool incoming = contains(job.reasons, "job-incoming");
    if (incoming && (job.state == JobState::Pending || job.state == JobState::Held)) {
        return std::nullopt;
    }
    switch (job.state) {
        case JobState::Pending: {
            // A stopped (disabled) queue keeps its pending jobs.
            const PrinterStatus queue = readPrinterStatus(printer, deadline, bound);
            if (queue.state == PrinterState::Stopped) {
                std::vector<std::string> reasons = queue.reasons;
                reasons.emplace_back("printer-stopped");
                return FinishedJob{jobId, JobFate::Held, std::move(reasons)};
            }
            break;
        }
        case JobState::Held:
        case JobState::Stopped:
            return FinishedJob{jobId, JobFate::Held, job.reasons};
        case JobState::Canceled:
        case JobState::Aborted:
            throw JobEnded("Printer " + quotedName(printer) +
                           ": layanan cetak membatalkan pekerjaan " + std::to_string(jobId));
        case JobState::Processing:
        case JobState::Completed:
        case JobState::Gone:
            break;
    }
    return FinishedJob{jobId, JobFate::Queued, {}};
}

}  // namespace

// The time a call of the job's way to its last byte takes is taken from what
// is left of it.
class CupsSpooler::SendWait {
  public:
    explicit SendWait(CupsSpooler& spooler)
        : spooler_(spooler), start_(Clock::now()), deadline_(start_ + spooler.sendLeft_) {}
    ~SendWait() {
        const auto spent = std::chrono::duration_cast<milliseconds>(Clock::now() - start_);
        spooler_.sendLeft_ = std::max(spooler_.sendLeft_ - spent, milliseconds{0});
    }
    SendWait(const SendWait&) = delete;
    SendWait& operator=(const SendWait&) = delete;

    Clock::time_point deadline() const { return deadline_; }

  private:
    CupsSpooler& spooler_;
    Clock::time_point start_;
    Clock::time_point deadline_;
};

CupsSpooler::CupsSpooler(milliseconds timeout, milliseconds listTimeout)
    : timeout_(timeout), listTimeout_(listTimeout) {}

CupsSpooler::~CupsSpooler() {
    disconnect();
}

http_t* CupsSpooler::connect(Clock::time_point deadline) noexcept {
    disconnect();
    deadline_ = deadline;
    http_ = connectUntil(&deadline_, connectError_);
    return http_;
}

void CupsSpooler::connectOrThrow(Clock::time_point deadline) {
    if (connect(deadline) == nullptr) {
        throw SpoolerUnreachableError("Printer " + quotedName(printer_) + ": " + unreachable());
    }
}

std::string CupsSpooler::unreachable() const {
    return unreachableText(connectError_);
}

void CupsSpooler::disconnect() noexcept {
    if (http_ != nullptr) {
        httpClose(http_);
        http_ = nullptr;
    }
}

// The reason comes from the last IPP status when that is an error (its text
// alone may be left over from an earlier call), else from the connection.
void CupsSpooler::fail(const std::string& what, milliseconds bound) {
    const auto said = [&what](const std::string& reason) {
        return what.empty() ? reason : what + ": " + reason;
    };
    const int connectionError = http_ != nullptr ? httpError(http_) : 0;
    if (silentError(connectionError)) {
        throw SpoolerSilentError(said(silentText(bound)));
    }
    if (isError(cupsLastError())) {
        throw SpoolerError(said(lastRequestProblem()));
    }
    if (goneError(connectionError)) {
        throw SpoolerSilentError(said(connectionProblem(connectionError)));
    }
    if (connectionError != 0) {
        throw SpoolerError(said(connectionProblem(connectionError)));
    }
    throw SpoolerSilentError(said("layanan cetak tidak memberi jawaban"));
}

// Within the list's short bound: a scheduler that is not there, or does not
// answer, is found out before the list is asked for.
void CupsSpooler::connectAnswering() {
    if (connect(Clock::now() + listTimeout_) == nullptr) {
        throw SpoolerUnreachableError(unreachable());
    }
    if (!schedulerAnswers(http_)) {
        const int error = httpError(http_);
        disconnect();
        throw SpoolerSilentError(silentError(error) ? silentText(listTimeout_)
                                 : error != 0       ? connectionProblem(error)
                                                    : "layanan cetak tidak memberi jawaban");
    }
}

std::vector<std::string> CupsSpooler::listPrinters() {
    PipeSignalGuard guard;
    connectAnswering();
    // It answers: the list itself may take the time any other call may.
    deadline_ = Clock::now() + timeout_;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http_, &dests);
    // No destinations at all is an empty list; any other failure is not.
    if (const ipp_status_t status = cupsLastError();
        count == 0 &&
        ((isError(status) && status != IPP_STATUS_ERROR_NOT_FOUND) || httpError(http_) != 0)) {
        try {
            fail("", timeout_);  // the reason alone: the printer object says what of
        } catch (const SpoolerError&) {
            disconnect();
            throw;
        }
    }
    std::vector<std::string> names = queueNames(dests, count);
    cupsFreeDests(count, dests);
    disconnect();
    return names;
}

// A Get-Printer-Attributes on the queue: it answers "not found" at once,
// where a lookup by name would also search the network. It is a lookup like
// the list, with the list's short bound.
void CupsSpooler::openPrinter(const std::string& name) {
    closePrinter();
    ipp_t* query = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(name).c_str());
    ippAddString(query, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ask(query, "Printer " + quotedName(name) + " tidak dapat dibuka", Clock::now() + listTimeout_,
        listTimeout_);
    printer_ = name;
}

void CupsSpooler::closePrinter() noexcept {
    printer_.clear();
}

void CupsSpooler::startJob(const std::string& title) {
    PipeSignalGuard guard;
    if (printer_.empty()) {
        throw SpoolerError("Tidak ada printer yang terbuka.");
    }
    jobId_ = 0;
    documentOpen_ = false;
    documentWritten_ = false;
    sendLeft_ = timeout_;
    const SendWait wait(*this);
    connectOrThrow(wait.deadline());
    jobId_ = createJob(http_, printer_, title);
    if (jobId_ == 0) {
        fail("Printer " + quotedName(printer_) + " tidak menerima pekerjaan", timeout_);
    }
    if (cupsStartDocument(http_, printer_.c_str(), jobId_, title.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        fail("Printer " + quotedName(printer_) + " tidak menerima dokumen", timeout_);
    }
    documentOpen_ = true;
}

void CupsSpooler::writeJob(std::string_view bytes) {
    PipeSignalGuard guard;
    if (!documentOpen_) {
        throw SpoolerError("Tidak ada pekerjaan cetak terbuka pada printer " +
                           quotedName(printer_) + ".");
    }
    const SendWait wait(*this);
    deadline_ = wait.deadline();
    documentWritten_ = true;
    const http_status_t status = cupsWriteRequestData(http_, bytes.data(), bytes.size());
    if (status != HTTP_STATUS_CONTINUE) {
        if (status > HTTP_STATUS_CONTINUE && status < HTTP_STATUS_BAD_REQUEST) {
            // The server answered before the end of the document: the
            // reason is in its IPP response.
            ippDelete(cupsGetResponse(http_, "/"));
        }
        fail("Pengiriman ke printer " + quotedName(printer_) + " gagal", timeout_);
    }
}

// libcups keeps the last bytes of a document in its buffer until the
// closing chunk: both go out here, within the job's time to its last byte.
void CupsSpooler::endDocument() {
    const SendWait wait(*this);
    deadline_ = wait.deadline();
    documentWritten_ = true;
    if (httpWrite2(http_, "", 0) < 0) {
        fail("Pengiriman ke printer " + quotedName(printer_) + " gagal", timeout_);
    }
}

FinishedJob CupsSpooler::finishJob() {
    PipeSignalGuard guard;
    if (!documentOpen_) {
        throw SpoolerError("Tidak ada pekerjaan cetak terbuka pada printer " +
                           quotedName(printer_) + ".");
    }
    try {
        endDocument();
    } catch (const SpoolerError& e) {
        if (!abortJob()) {
            throw JobMayPrintError(e.what());
        }
        throw;
    }
    documentOpen_ = false;
    // Every byte is out: from here on a missing answer is no refusal.
    const Clock::time_point fateDeadline = Clock::now() + timeout_;
    deadline_ = Clock::now() + std::chrono::duration_cast<milliseconds>(timeout_ * kAnswerShare);
    ipp_t* response = cupsGetResponse(http_, ("/printers/" + printer_).c_str());
    const ipp_status_t status = response != nullptr ? ippGetStatusCode(response) : IPP_STATUS_OK;
    std::string refusal = response != nullptr && isError(status) ? lastRequestProblem() : "";
    ippDelete(response);
    disconnect();
    if (response == nullptr) {
        return jobFate(fateDeadline, JobFate::Unknown);
    }
    if (isError(status)) {
        // Refused: the job holds no document. It is cancelled, so that an
        // empty job does not wait in the queue.
        const std::string what =
            "Printer " + quotedName(printer_) + " menolak pekerjaan: " + refusal;
        if (!cancelJob(fateDeadline)) {
            throw JobMayPrintError(what);
        }
        jobId_ = 0;
        throw SpoolerError(what);
    }
    return jobFate(fateDeadline, JobFate::Queued);
}

// The job's fate as its state tells it: held when its queue is stopped or
// it waits for a time, queued when it waits or prints. Asked for on fresh
// connections until it tells or the time runs out; then `untold`: queued
// when the scheduler has answered the document, unknown when it has not.
FinishedJob CupsSpooler::jobFate(Clock::time_point deadline, JobFate untold) {
    const int jobId = std::exchange(jobId_, 0);
    do {
        try {
            if (const auto fate = readFate(printer_, jobId, deadline, timeout_)) {
                return *fate;
            }
        } catch (const JobEnded&) {
            throw;
        } catch (const SpoolerError&) {
            // Silent, restarting or refusing to tell: the fate is still open.
        }
        pauseBefore(deadline);
    } while (Clock::now() < deadline);
    return FinishedJob{jobId, untold, {}};
}

// Cancel-Job on fresh connections until the scheduler confirms it, or says
// the job has ended without printing, or the time runs out.
bool CupsSpooler::cancelJob(Clock::time_point deadline) noexcept {
    while (Clock::now() < deadline) {
        try {
            ask(jobRequest(IPP_OP_CANCEL_JOB, printer_, jobId_), "Pembatalan", deadline, timeout_);
            return true;
        } catch (const SpoolerSilentError&) {
        } catch (const SpoolerError&) {
            // It cannot be cancelled: it has ended, or is unknown.
            try {
                const JobState state = readJobStatus(printer_, jobId_, deadline, timeout_).state;
                return state == JobState::Canceled || state == JobState::Aborted;
            } catch (const SpoolerError&) {
                return false;
            }
        }
        pauseBefore(deadline);
    }
    return false;
}

bool CupsSpooler::abortJob() noexcept {
    PipeSignalGuard guard;
    // A connection in the middle of a document cannot carry another request;
    // closing it before the closing chunk leaves the scheduler a document it
    // drops.
    disconnect();
    documentOpen_ = false;
    if (jobId_ == 0) {
        return true;  // no job was made: no byte of a document went out
    }
    // A job without a byte of its document cannot print; it is cancelled in
    // what is left of its time all the same, so that it does not wait in the
    // queue.
    bool confirmed = true;
    if (documentWritten_) {
        confirmed = cancelJob(Clock::now() + timeout_);
    } else {
        cancelJob(Clock::now() + sendLeft_);
    }
    jobId_ = 0;
    return confirmed;
}

PrinterStatus CupsSpooler::printerStatus(const std::string& printer) {
    return readPrinterStatus(printer, Clock::now() + timeout_, timeout_);
}

JobStatus CupsSpooler::jobStatus(const std::string& printer, int jobId) {
    return readJobStatus(printer, jobId, Clock::now() + timeout_, timeout_);
}

std::unique_ptr<SpoolerBackend> makeSystemSpooler() {
    return std::make_unique<CupsSpooler>();
}

std::unique_ptr<SpoolerBackend> makeStatusSpooler() {
    return std::make_unique<CupsSpooler>(CupsSpooler::kStatusTimeout);
}

}  // namespace kalvor
