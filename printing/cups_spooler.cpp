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

// How long later waits of a conversation may take once the server has let
// one wait run out: libcups makes several requests for some calls (the
// printer list), and each would otherwise wait the full time again.
constexpr double kAfterSilenceSeconds = 0.05;

// libcups asks this when a wait for the server runs out: 0 gives up.
int giveUp(http_t* http, void*) {
    httpSetTimeout(http, kAfterSilenceSeconds, giveUp, nullptr);
    return 0;
}

bool isError(ipp_status_t status) {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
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

std::string secondsText(std::chrono::milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%g s", static_cast<double>(time.count()) / 1000.0);
    return text;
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

// One request on a connection made for it alone, so that a read never
// shares the connection of a job this object may be printing on another
// thread; `what` with the reason when no good answer comes in time.
IppResponse statusRequest(ipp_t* request, const std::string& what,
                          std::chrono::milliseconds timeout) {
    PipeSignalGuard guard;
    const int milliseconds = static_cast<int>(timeout.count());
    const std::unique_ptr<http_t, HttpClose> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
    if (http == nullptr) {
        ippDelete(request);
        throw SpoolerError(what + ": " + std::strerror(errno));
    }
    httpSetTimeout(http.get(), milliseconds / 1000.0, giveUp, nullptr);
    if (httpReconnect2(http.get(), milliseconds, nullptr) != 0) {
        const int reason = httpError(http.get());
        ippDelete(request);
        throw SpoolerError(what + ": the print spooler at " + quoted(cupsServer()) +
                           " cannot be reached: " + std::strerror(reason));
    }
    IppResponse response(cupsDoRequest(http.get(), request, "/"));
    const int connectionError = httpError(http.get());
    if (response == nullptr) {
        const bool silent = connectionError == ETIMEDOUT || connectionError == EAGAIN ||
                            connectionError == EWOULDBLOCK;
        throw SpoolerError(what + ": " +
                           (silent
                                ? "the print spooler did not answer within " + secondsText(timeout)
                                : std::string(cupsLastErrorString())));
    }
    if (isError(ippGetStatusCode(response.get()))) {
        throw SpoolerError(what + ": " + cupsLastErrorString());
    }
    return response;
}

}  // namespace

CupsSpooler::CupsSpooler(std::chrono::milliseconds timeout) : timeout_(timeout) {}

CupsSpooler::~CupsSpooler() {
    disconnect();
}

// Made first and connected second, so that the reason of a failed connect is
// still there to report (closing the connection would overwrite errno).
http_t* CupsSpooler::connect() noexcept {
    disconnect();
    connectError_ = 0;
    const int milliseconds = static_cast<int>(timeout_.count());
    http_ =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (http_ == nullptr) {
        connectError_ = errno;
        return nullptr;
    }
    httpSetTimeout(http_, milliseconds / 1000.0, giveUp, nullptr);
    if (httpReconnect2(http_, milliseconds, nullptr) != 0) {
        connectError_ = httpError(http_);
        disconnect();
    }
    return http_;
}

void CupsSpooler::connectOrThrow() {
    if (connect() == nullptr) {
        throw SpoolerError("Printer " + quoted(printer_) + ": the print spooler at " +
                           quoted(cupsServer()) + " cannot be reached: " +
                           (connectError_ != 0 ? std::strerror(connectError_) : "no reason given"));
    }
}

void CupsSpooler::disconnect() noexcept {
    if (http_ != nullptr) {
        httpClose(http_);
        http_ = nullptr;
    }
}

// The reason comes from the last IPP status when that is an error (its text
// alone may be left over from an earlier call), else from the connection.
SpoolerError CupsSpooler::error(const std::string& what) {
    const int connectionError = http_ != nullptr ? httpError(http_) : 0;
    // A read that ran out says ETIMEDOUT, a write that ran out EAGAIN.
    serverSilent_ =
        connectionError == ETIMEDOUT || connectionError == EAGAIN || connectionError == EWOULDBLOCK;
    std::string reason;
    if (serverSilent_) {
        reason = "the print spooler did not answer within " + secondsText(timeout_);
    } else if (const ipp_status_t status = cupsLastError(); isError(status)) {
        const char* text = cupsLastErrorString();
        reason = (text != nullptr && *text != '\0') ? text : ippErrorString(status);
    } else if (connectionError != 0) {
        reason = std::strerror(connectionError);
    } else {
        reason = "the print spooler gave no answer";
    }
    return SpoolerError(what + ": " + reason);
}

std::vector<std::string> CupsSpooler::listPrinters() {
    PipeSignalGuard guard;
    if (connect() == nullptr) {
        return {};
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(http_, &dests);
    std::string defaultName;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        if (dests[i].is_default) {
            defaultName = dests[i].name;
        }
        // Instances are option sets of a queue, not printers of their own.
        if (dests[i].instance == nullptr) {
            names.emplace_back(dests[i].name);
        }
    }
    cupsFreeDests(count, dests);
    disconnect();
    const auto found = std::find(names.begin(), names.end(), defaultName);
    if (found != names.end()) {
        std::rotate(names.begin(), found, found + 1);
    }
    return names;
}

void CupsSpooler::openPrinter(const std::string& name) {
    PipeSignalGuard guard;
    closePrinter();
    printer_ = name;
    try {
        connectOrThrow();
        // A Get-Printer-Attributes on the queue: it answers "does not exist"
        // at once, where a lookup by name would also search the network.
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     printerUri(name).c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "printer-name");
        ipp_t* response = cupsDoRequest(http_, request, "/");
        const bool failed = response == nullptr || isError(cupsLastError());
        ippDelete(response);
        if (failed) {
            throw error("Printer " + quoted(name) + " cannot be opened");
        }
    } catch (const SpoolerError&) {
        disconnect();
        printer_.clear();
        throw;
    }
    disconnect();
}

void CupsSpooler::closePrinter() noexcept {
    printer_.clear();
}

void CupsSpooler::startJob(const std::string& title) {
    PipeSignalGuard guard;
    if (printer_.empty()) {
        throw SpoolerError("No printer is open.");
    }
    serverSilent_ = false;
    jobId_ = 0;
    finishedJobId_ = 0;
    connectOrThrow();
    jobId_ = createJob(http_, printer_, title);
    if (jobId_ == 0) {
        throw error("Printer " + quoted(printer_) + " did not take the job");
    }
    if (cupsStartDocument(http_, printer_.c_str(), jobId_, title.c_str(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        throw error("Printer " + quoted(printer_) + " did not take the document");
    }
    documentOpen_ = true;
}

void CupsSpooler::writeJob(std::string_view bytes) {
    PipeSignalGuard guard;
    if (!documentOpen_) {
        throw SpoolerError("No print job is open on printer " + quoted(printer_) + ".");
    }
    const http_status_t status = cupsWriteRequestData(http_, bytes.data(), bytes.size());
    if (status != HTTP_STATUS_CONTINUE) {
        if (status > HTTP_STATUS_CONTINUE && status < HTTP_STATUS_BAD_REQUEST) {
            // The server answered before the end of the document: the
            // reason is in its IPP response.
            ippDelete(cupsGetResponse(http_, "/"));
        }
        throw error("Sending the job to printer " + quoted(printer_) + " failed");
    }
}

void CupsSpooler::finishJob() {
    PipeSignalGuard guard;
    if (!documentOpen_) {
        throw SpoolerError("No print job is open on printer " + quoted(printer_) + ".");
    }
    documentOpen_ = false;
    // The job is the spooler's only once it has answered the document with a
    // success. cupsFinishDocument would report the status of the request
    // before when no answer came at all, so the answer is read here.
    ipp_t* response = cupsGetResponse(http_, ("/printers/" + printer_).c_str());
    const bool accepted = response != nullptr && !isError(ippGetStatusCode(response));
    ippDelete(response);
    if (!accepted) {
        throw error("Printer " + quoted(printer_) + " did not accept the finished job");
    }
    finishedJobId_ = jobId_;
    jobId_ = 0;
    disconnect();
}

void CupsSpooler::abortJob() noexcept {
    PipeSignalGuard guard;
    // A connection in the middle of a document cannot carry another request.
    disconnect();
    documentOpen_ = false;
    // A scheduler that did not answer would not answer the cancel either; it
    // drops the unfinished job itself once its wait for documents runs out.
    if (jobId_ != 0 && !serverSilent_ && connect() != nullptr) {
        cupsCancelJob2(http_, printer_.c_str(), jobId_, 0);
        disconnect();
    }
    jobId_ = 0;
}

PrinterStatus CupsSpooler::printerStatus(const std::string& printer) {
    static constexpr std::array kAttributes{"printer-state", "printer-state-reasons",
                                            "printer-is-accepting-jobs", "printer-state-message"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).c_str());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  kAttributes.size(), nullptr, kAttributes.data());
    const IppResponse response = statusRequest(
        request, "Printer " + quoted(printer) + ": its state cannot be read", timeout_);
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

JobStatus CupsSpooler::jobStatus(const std::string& printer, int jobId) {
    static constexpr std::array kAttributes{"job-state", "job-state-reasons"};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri(printer).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  kAttributes.size(), nullptr, kAttributes.data());
    const IppResponse response = statusRequest(request,
                                               "Job " + std::to_string(jobId) + " on printer " +
                                                   quoted(printer) + ": its state cannot be read",
                                               timeout_);
    JobStatus status;
    const int state = ippGetInteger(ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM), 0);
    if (state < IPP_JSTATE_PENDING || state > IPP_JSTATE_COMPLETED) {
        throw SpoolerError("Job " + std::to_string(jobId) + " on printer " + quoted(printer) +
                           ": the spooler gave no state");
    }
    status.state = static_cast<JobState>(state - IPP_JSTATE_PENDING);
    status.reasons = keywords(response.get(), "job-state-reasons");
    return status;
}

std::unique_ptr<SpoolerBackend> makeSystemSpooler() {
    return std::make_unique<CupsSpooler>();
}

std::unique_ptr<SpoolerBackend> makeStatusSpooler() {
    return std::make_unique<CupsSpooler>(CupsSpooler::kStatusTimeout);
}

}  // namespace kalvor
