#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cups_queues.h"
#include "printing/cups_spooler.h"
#include "printing/printer.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"
#include "tests/support/scheduler_relay.h"

namespace kalvor::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// Long enough for a loaded machine to deliver what it will.
constexpr auto kSettleTimeout = 20s;
// How long nothing must arrive before a job counts as not printed.
constexpr auto kQuietTime = 3s;
// Well inside each wait a stop meets: libcups' second for "100 Continue",
// the job's second to its last byte, the 600 ms for the answer.
constexpr auto kWhileWaiting = 300ms;
// Past the fate's bound of a second, but the status question asked at 600 ms
// still waits: libcups gives the scheduler a second of its own to say
// "100 Continue".
constexpr auto kLateInTheWait = 1200ms;
constexpr std::size_t kPiece = 64 * 1024;
const std::string kQueue = "Label";

// What the command said became of the job.
enum class Reported { Queued, Held, Unknown, NotPrinted, MayPrint };

const char* nameOf(Reported reported) {
    switch (reported) {
        case Reported::Queued:
            return "queued";
        case Reported::Held:
            return "held";
        case Reported::Unknown:
            return "fate unknown";
        case Reported::NotPrinted:
            return "not printed";
        case Reported::MayPrint:
            return "may still print";
    }
    return "?";
}

struct Outcome {
    Reported reported = Reported::Unknown;
    std::string text;  // the error's text, or the reasons a job is held for
    int jobId = 0;
};

// When the stopped scheduler goes on.
enum class Continue {
    AfterTheCommand,   // once EndDoc has returned or thrown: the client gave up
    WhileWaiting,      // kWhileWaiting after the stop, while the command waits
    LateInTheWait,     // kLateInTheWait after the stop: the command still waits
    AtTheNextRequest,  // as the client's first request after the stop arrives
};

// A label; some 100 KB, which the sockets on the way hold; 4 MB, far more.
enum class Size { Small, Medium, Large };

struct FateCase {
    std::string name;
    StopPoint stop;
    Continue when = Continue::AfterTheCommand;
    Size size = Size::Small;
    bool queueStopped = false;  // cupsdisable before the job, cupsenable after it
    // What may be said; past the fate's bound more than one can be right, as
    // the scheduler reads the rest of the document or answers the status
    // question first.
    std::vector<Reported> expected;
};

const char* nameOf(JobMoment moment) {
    switch (moment) {
        case JobMoment::BeforeJob:
            return "before the job";
        case JobMoment::BeforeDocument:
            return "before the document";
        case JobMoment::AfterBodyBytes:
            return "in the document";
        case JobMoment::AfterLastByte:
            return "after the last byte";
        case JobMoment::AfterAnswerHeader:
            return "after the answer's header";
    }
    return "?";
}

void PrintTo(const FateCase& c, std::ostream* out) {
    *out << c.name;
}

// Label data that holds the closing chunk's bytes itself.
std::string smallDocument() {
    return "\x1B@Kalvor 0\r\n\r\n" + everyByteValue(4) + "\r\n0\r\n\r\n\x1DV\x41" +
           std::string(1, '\0');
}

// Larger than the printer object's buffer, small enough that the sockets
// on the way hold all of it while the scheduler is stopped.
std::string mediumDocument() {
    return smallDocument() + everyByteValue(400);
}

std::string largeDocument() {
    return smallDocument() + everyByteValue(16 * 1024) + "0\r\n\r\n";
}

// What the printer stand-in got, for a failure's message.
std::string describe(const std::string& received, const std::string& document) {
    if (received.empty()) {
        return "nothing";
    }
    if (received == document) {
        return "the whole job";
    }
    const bool prefix = document.starts_with(received);
    return std::to_string(received.size()) + " of the job's " + std::to_string(document.size()) +
           " bytes" + (prefix ? " (its beginning: a part of it)" : " (other bytes)");
}

// The state field of /proc/PID/stat: T once a stop signal has taken effect.
char processState(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() ? stat[end + 2] : '?';
}

// SIGSTOP is only sent by kill(): the scheduler may still run a moment.
void stopAndWait(PrivateCups& cups) {
    cups.pause();
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (processState(cups.pid()) != 'T' && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
}

std::string printerUri() {
    return "ipp://localhost/printers/" + kQueue;
}

class JobFateBase : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PrivateCups::installed()) {
            GTEST_SKIP() << PrivateCups::kNotInstalled;
        }
        cups_.emplace();
        cups_->addRawQueue(kQueue, capture_.port());
    }
    void TearDown() override {
        relay_.reset();  // resumes the scheduler
        if (cups_) {
            cupsSetServer(cups_->server().c_str());
        }
        cups_.reset();
    }

    // The printer object on this thread talks to the relay from here on.
    SchedulerRelay& startRelay(StopPoint stop) {
        relay_.reset();
        relay_ = std::make_unique<SchedulerRelay>(
            cups_->server(), stop, [this] { stopAndWait(*cups_); }, [this] { cups_->resume(); });
        cupsSetServer(relay_->server().c_str());
        return *relay_;
    }

    static Outcome print(const std::string& document) {
        Printer printer(std::make_unique<CupsSpooler>(kSpoolerTimeout));
        try {
            printJob(printer, document, kPiece);
        } catch (const JobMayPrintError& e) {
            return {Reported::MayPrint, e.what(), 0};
        } catch (const SpoolerError& e) {
            return {Reported::NotPrinted, e.what(), 0};
        }
        const FinishedJob& job = printer.lastJob();
        const Reported reported = job.fate == JobFate::Queued ? Reported::Queued
                                  : job.fate == JobFate::Held ? Reported::Held
                                                              : Reported::Unknown;
        std::string reasons;
        for (const std::string& reason : job.reasons) {
            reasons += (reasons.empty() ? "" : " ") + reason;
        }
        return {reported, reasons, job.id};
    }

    // The number of documents the scheduler holds for a job; -1 when it
    // cannot tell.
    int documentsOf(int jobId) const {
        http_t* http = httpConnect2(cups_->server().c_str(), ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
        if (http == nullptr) {
            return -1;
        }
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     printerUri().c_str());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "number-of-documents");
        ipp_t* response = cupsDoRequest(http, request, "/");
        ipp_attribute_t* count = ippFindAttribute(response, "number-of-documents", IPP_TAG_INTEGER);
        const int documents = count != nullptr ? ippGetInteger(count, 0) : -1;
        ippDelete(response);
        httpClose(http);
        return documents;
    }

    // A job that is printing, or waits to print with a document to print.
    bool stillToPrint(const CupsJob& job) const {
        return job.state == "processing" || (job.state == "pending" && documentsOf(job.id) != 0);
    }

    // Waits until every connection has ended and the queue has printed what
    // it is going to print.
    void settle(SchedulerRelay& relay) {
        EXPECT_TRUE(relay.waitUntilIdle(kSettleTimeout))
            << "connections through the relay stay open";
        const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto jobs = cups_->jobs(kQueue);
            if (std::none_of(jobs.begin(), jobs.end(),
                             [this](const CupsJob& job) { return stillToPrint(job); })) {
                return;
            }
            std::this_thread::sleep_for(100ms);
        }
        ADD_FAILURE() << "the queue did not settle: " << jobsText();
    }

    std::string jobsText() const {
        std::ostringstream text;
        for (const CupsJob& job : cups_->jobs(kQueue)) {
            text << "job " << job.id << " " << job.state << " (" << documentsOf(job.id)
                 << " documents); ";
        }
        return text.str();
    }

    std::optional<CupsJob> job(int id) const {
        for (const CupsJob& job : cups_->jobs(kQueue)) {
            if (job.id == id) {
                return job;
            }
        }
        return std::nullopt;
    }

    // While the queue is stopped, a held job waits in it and prints nothing.
    void expectWaitingInTheStoppedQueue(const Outcome& outcome) {
        if (outcome.reported == Reported::Held) {
            const auto held = job(outcome.jobId);
            ASSERT_TRUE(held.has_value()) << "job " << outcome.jobId << " is not in the queue";
            EXPECT_THAT(held->state, ::testing::AnyOf("pending", "held"));
        }
        EXPECT_EQ(capture_.take(1, 1s), "") << "the stopped queue printed";
    }

    // What the command reported must agree with what the printer got.
    void expectAgreement(const Outcome& outcome, const std::string& received,
                         const std::string& document) {
        const std::string got = "reported " + std::string(nameOf(outcome.reported)) + " (" +
                                outcome.text + "), and the printer got " +
                                describe(received, document) + "; " + jobsText();
        switch (outcome.reported) {
            case Reported::NotPrinted:
                EXPECT_THAT(outcome.text, HasSubstr("tidak dicetak"));
                EXPECT_TRUE(received.empty()) << got;
                expectNothingLeftToPrint();
                break;
            case Reported::MayPrint:
                EXPECT_THAT(outcome.text, HasSubstr("mungkin masih tercetak"));
                EXPECT_TRUE(received.empty() || received == document) << got;
                break;
            case Reported::Unknown:
                EXPECT_TRUE(received.empty() || received == document) << got;
                break;
            case Reported::Queued:
            case Reported::Held:
                EXPECT_TRUE(received == document) << got;
                EXPECT_TRUE(job(outcome.jobId).has_value())
                    << "job " << outcome.jobId << " is not in the queue; " << got;
                break;
        }
    }

    // No job of the queue has printed or can print: each ended without
    // printing or has no document.
    void expectNothingLeftToPrint() const {
        for (const CupsJob& job : cups_->jobs(kQueue)) {
            const bool ended = job.state == "canceled" || job.state == "aborted";
            EXPECT_TRUE(ended || documentsOf(job.id) == 0)
                << "job " << job.id << " is " << job.state << " with a document";
        }
    }

    CaptureListener capture_;
    std::optional<PrivateCups> cups_;
    std::unique_ptr<SchedulerRelay> relay_;
};

// Lets the scheduler go on while the command still waits, as the case says.
std::jthread continueDuringTheCommand(SchedulerRelay& relay, Continue when) {
    if (when == Continue::AfterTheCommand) {
        return {};
    }
    return std::jthread([&relay, when] {
        if (!relay.waitForStop(kSettleTimeout)) {
            return;
        }
        if (when == Continue::WhileWaiting) {
            std::this_thread::sleep_for(kWhileWaiting);
        } else if (when == Continue::LateInTheWait) {
            std::this_thread::sleep_for(kLateInTheWait);
        } else {
            relay.waitForRequestsAfterStop(1, kSettleTimeout);
        }
        relay.resume();
    });
}

// How much of the document request's body had gone to the scheduler at the
// stop shows that the relay found the moment in the real conversation. The
// body is the IPP request, a few hundred bytes, then the document.
void expectStoppedAtTheMoment(const SchedulerRelay& relay, const StopPoint& stop,
                              std::size_t documentSize) {
    const std::uint64_t body = relay.bodyBytesAtStop();
    switch (stop.moment) {
        case JobMoment::BeforeJob:
        case JobMoment::BeforeDocument:
            EXPECT_EQ(body, 0u);
            break;
        case JobMoment::AfterBodyBytes:
            EXPECT_EQ(body, stop.bodyBytes);
            break;
        case JobMoment::AfterLastByte:
        case JobMoment::AfterAnswerHeader:
            EXPECT_GT(body, documentSize);
            EXPECT_LT(body, documentSize + 1024);
            break;
    }
}

class JobFate : public JobFateBase, public ::testing::WithParamInterface<FateCase> {};

// The scheduler stops at one moment of the job and goes on at another; what
// the command reported is compared with what reached the printer stand-in
// once the queue has settled. Nothing reported as not printed may print, a
// job reported queued or held prints exactly, and one whose fate is not
// known prints exactly or not at all: never a part.
TEST_P(JobFate, WhatIsReportedAgreesWithWhatPrints) {
    const FateCase& c = GetParam();
    const std::string document = c.size == Size::Small    ? smallDocument()
                                 : c.size == Size::Medium ? mediumDocument()
                                                          : largeDocument();
    if (c.queueStopped) {
        cups_->disable(kQueue);
    }
    SchedulerRelay& relay = startRelay(c.stop);
    std::jthread resumer = continueDuringTheCommand(relay, c.when);

    const Outcome outcome = print(document);
    relay.resume();
    resumer = {};

    ASSERT_TRUE(relay.stopped()) << "the moment did not come; requests: "
                                 << ::testing::PrintToString(relay.requests());
    expectStoppedAtTheMoment(relay, c.stop, document.size());
    EXPECT_THAT(c.expected, ::testing::Contains(outcome.reported))
        << "reported " << nameOf(outcome.reported) << ": " << outcome.text;
    EXPECT_TRUE(outcome.reported != Reported::Held || c.queueStopped)
        << "reported held (" << outcome.text << ") on a queue that was never stopped";
    if (c.queueStopped) {
        EXPECT_TRUE(relay.waitUntilIdle(kSettleTimeout));
        expectWaitingInTheStoppedQueue(outcome);
        cups_->enable(kQueue);
    }
    settle(relay);
    const std::string received = capture_.take(document.size(), kQuietTime);
    RecordProperty("reported", std::string(nameOf(outcome.reported)) + ": " + outcome.text);
    RecordProperty("printer_got", describe(received, document));
    RecordProperty("queue", jobsText());
    RecordProperty("requests", ::testing::PrintToString(relay.requests()));
    expectAgreement(outcome, received, document);
}

std::vector<FateCase> fateCases() {
    const StopPoint beforeJob{JobMoment::BeforeJob};
    const StopPoint beforeDocument{JobMoment::BeforeDocument};
    const StopPoint lastByte{JobMoment::AfterLastByte};
    const StopPoint answerHeader{JobMoment::AfterAnswerHeader};
    const StopPoint middle{JobMoment::AfterBodyBytes, 1024 * 1024};
    using C = Continue;
    using R = Reported;
    const Size small = Size::Small;
    const Size medium = Size::Medium;
    const Size large = Size::Large;
    return {
        {"BeforeJobGoesOnAfterTheCommand",
         beforeJob,
         C::AfterTheCommand,
         small,
         false,
         {R::NotPrinted}},
        {"BeforeJobGoesOnWhileTheJobWaits", beforeJob, C::WhileWaiting, small, false, {R::Queued}},
        {"BeforeDocumentGoesOnAfterTheCommand",
         beforeDocument,
         C::AfterTheCommand,
         small,
         false,
         {R::Unknown}},
        {"BeforeDocumentGoesOnWhileTheDocumentWaits",
         beforeDocument,
         C::WhileWaiting,
         small,
         false,
         {R::Queued}},
        {"BeforeDocumentGoesOnAtTheStatusQuestion",
         beforeDocument,
         C::AtTheNextRequest,
         small,
         false,
         {R::Queued}},
        {"MediumBeforeDocumentGoesOnAfterTheCommand",
         beforeDocument,
         C::AfterTheCommand,
         medium,
         false,
         {R::Unknown}},
        {"MediumBeforeDocumentGoesOnAtTheStatusQuestion",
         beforeDocument,
         C::AtTheNextRequest,
         medium,
         false,
         {R::Queued}},
        {"AfterLastByteGoesOnAfterTheCommand",
         lastByte,
         C::AfterTheCommand,
         small,
         false,
         {R::Unknown}},
        {"AfterLastByteGoesOnWhileTheAnswerIsAwaited",
         lastByte,
         C::WhileWaiting,
         small,
         false,
         {R::Queued}},
        {"AfterLastByteGoesOnAtTheStatusQuestion",
         lastByte,
         C::AtTheNextRequest,
         small,
         false,
         {R::Queued}},
        // The status question waits a second of libcups' own from about 600 ms:
        // on a loaded machine the scheduler's answer at 1200 ms can miss it,
        // and the fate is honestly unknown, as for the large document.
        {"AfterLastByteGoesOnLateInTheWait",
         lastByte,
         C::LateInTheWait,
         small,
         false,
         {R::Queued, R::Unknown}},
        {"AfterAnswerHeaderGoesOnAfterTheCommand",
         answerHeader,
         C::AfterTheCommand,
         small,
         false,
         {R::Unknown}},
        {"AfterAnswerHeaderGoesOnWhileTheAnswerIsAwaited",
         answerHeader,
         C::WhileWaiting,
         small,
         false,
         {R::Queued}},
        {"AfterAnswerHeaderGoesOnAtTheStatusQuestion",
         answerHeader,
         C::AtTheNextRequest,
         small,
         false,
         {R::Queued}},
        {"LargeAfterLastByteGoesOnAfterTheCommand",
         lastByte,
         C::AfterTheCommand,
         large,
         false,
         {R::Unknown}},
        {"LargeAfterLastByteGoesOnWhileTheAnswerIsAwaited",
         lastByte,
         C::WhileWaiting,
         large,
         false,
         {R::Queued}},
        {"LargeAfterLastByteGoesOnLateInTheWait",
         lastByte,
         C::LateInTheWait,
         large,
         false,
         {R::Queued, R::Unknown}},
        {"LargeInTheMiddleGoesOnAfterTheCommand",
         middle,
         C::AfterTheCommand,
         large,
         false,
         {R::MayPrint}},
        {"LargeInTheMiddleGoesOnWhileTheDocumentWaits",
         middle,
         C::WhileWaiting,
         large,
         false,
         {R::Queued}},
        {"LargeInTheMiddleGoesOnAtTheCancellation",
         middle,
         C::AtTheNextRequest,
         large,
         false,
         {R::NotPrinted}},
        {"StoppedQueueAfterLastByteGoesOnWhileTheAnswerIsAwaited",
         lastByte,
         C::WhileWaiting,
         small,
         true,
         {R::Held}},
        {"StoppedQueueAfterLastByteGoesOnAtTheStatusQuestion",
         lastByte,
         C::AtTheNextRequest,
         small,
         true,
         {R::Held}},
        {"StoppedQueueAfterLastByteGoesOnAfterTheCommand",
         lastByte,
         C::AfterTheCommand,
         small,
         true,
         {R::Unknown}},
        {"StoppedQueueMediumBeforeDocumentGoesOnAtTheStatusQuestion",
         beforeDocument,
         C::AtTheNextRequest,
         medium,
         true,
         {R::Held}},
    };
}

INSTANTIATE_TEST_SUITE_P(Moments, JobFate, ::testing::ValuesIn(fateCases()),
                         [](const auto& info) { return info.param.name; });

using JobFateCommand = JobFateBase;

// Wherever the scheduler stops for good, the command ends within the guard.
TEST_F(JobFateCommand, EndsWithinTheGuardWhereverTheSchedulerStops) {
    const std::vector<StopPoint> stops{{JobMoment::BeforeJob},
                                       {JobMoment::BeforeDocument},
                                       {JobMoment::AfterBodyBytes, 1024 * 1024},
                                       {JobMoment::AfterLastByte},
                                       {JobMoment::AfterAnswerHeader}};
    const std::string document = largeDocument();
    for (const StopPoint& stop : stops) {
        SchedulerRelay& relay = startRelay(stop);
        const auto start = std::chrono::steady_clock::now();
        const Outcome outcome = print(document);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(relay.stopped());
        EXPECT_LT(took, kHangGuard)
            << "stopped " << nameOf(stop.moment) << ", reported " << nameOf(outcome.reported);
        relay.resume();
        EXPECT_TRUE(relay.waitUntilIdle(kSettleTimeout));
    }
}

}  // namespace
}  // namespace kalvor::testing
