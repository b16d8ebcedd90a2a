// How long a print command takes when the scheduler stops at each moment of
// the job, with the program's own bounds (CupsSpooler's defaults), and what
// it reports. The scheduler is a private cupsd behind a relay that stops it
// at the exact moment, and goes on only after the command has ended. Run by
// hand: bench/silent_scheduler_bench [runs]
#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "printing/cups_spooler.h"
#include "printing/printer.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"
#include "tests/support/scheduler_relay.h"

namespace {

using kalvor::testing::JobMoment;
using kalvor::testing::StopPoint;
using Clock = std::chrono::steady_clock;

struct Moment {
    const char* name;
    StopPoint stop;
    std::size_t size;  // the document's bytes
};

const char* fateName(kalvor::JobFate fate) {
    switch (fate) {
        case kalvor::JobFate::Queued:
            return "queued";
        case kalvor::JobFate::Held:
            return "held";
        case kalvor::JobFate::Unknown:
            return "fate unknown";
    }
    return "?";
}

// The command as the window runs it: one job, written in 64 KB pieces.
std::string printOnce(const std::string& document) {
    kalvor::Printer printer(std::make_unique<kalvor::CupsSpooler>());
    printer.Title = "Kalvor";
    printer.RawMode = true;
    try {
        printer.BeginDoc();
        for (std::size_t at = 0; at < document.size(); at += kalvor::Printer::kBufferSize) {
            const std::string piece = document.substr(at, kalvor::Printer::kBufferSize);
            std::size_t written = 0;
            printer.Write(piece.data(), piece.size(), written);
        }
        printer.EndDoc();
    } catch (const kalvor::JobMayPrintError&) {
        return "may still print";
    } catch (const kalvor::SpoolerError&) {
        return "not printed";
    }
    return fateName(printer.lastJob().fate);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::vector<Moment> moments{
        {"before the job", {JobMoment::BeforeJob, 0}, 200},
        {"before the document", {JobMoment::BeforeDocument, 0}, 200},
        {"in the middle of 4 MB", {JobMoment::AfterBodyBytes, 1 << 20}, 4 << 20},
        {"after the last byte", {JobMoment::AfterLastByte, 0}, 200},
        {"after the answer's header", {JobMoment::AfterAnswerHeader, 0}, 200},
    };
    kalvor::testing::CaptureListener printer;
    kalvor::testing::PrivateCups cups;
    cups.addRawQueue("Label", printer.port());
    std::printf("%-28s %-18s %s\n", "scheduler stops", "reported", "command (median s)");
    for (const Moment& moment : moments) {
        const std::string document(moment.size, 'k');
        std::vector<double> seconds;
        std::string reported;
        for (int run = 0; run < runs; ++run) {
            kalvor::testing::SchedulerRelay relay(
                cups.server(), moment.stop, [&] { cups.pause(); }, [&] { cups.resume(); });
            cupsSetServer(relay.server().c_str());
            const auto start = Clock::now();
            reported = printOnce(document);
            seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            relay.resume();
            relay.waitUntilIdle(std::chrono::seconds(20));
            cupsSetServer(cups.server().c_str());
            printer.take(document.size(), std::chrono::milliseconds(3000));
        }
        std::printf("%-28s %-18s %.2f\n", moment.name, reported.c_str(), median(seconds));
    }
    return 0;
}
