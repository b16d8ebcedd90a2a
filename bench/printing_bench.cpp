// What printing one large job costs: composing a 999-label Ulang job with
// every text field full, handing it to a private CUPS raw queue through the
// printer object (BeginDoc to a finished EndDoc), and, for comparison,
// `lp -o raw` with the same bytes from a file. Every job is waited for at the
// printer stand-in, untimed, before the next one starts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "definition/memory_fields.h"
#include "last_job_spooler.h"
#include "printing/cups_spooler.h"
#include "printing/label_composer.h"
#include "printing/printer.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"
#include "tests/support/run_program.h"

namespace kalvor::bench {
namespace {

using namespace std::chrono_literals;

constexpr const char* kQueue = "Bench";
constexpr const char* kCode = "8995232700427";
constexpr auto kDeliveryTimeout = 60s;

// Every text field at its limit of 35 characters, centring on, 999 labels.
void fillLargestUlangJob(MemoryFields& fields) {
    const std::string text35 = "KALVOR PRODUK 35 CHARACTERS 0123456";
    for (const char* field : {"edJudulUlang", "edJudulUlang2", "edCatatanUlang1", "edCatatanUlang2",
                              "edCatatanUlang3"}) {
        fields.setText(field, text35);
    }
    fields.setText("edkode", kCode);
    fields.setText("edjml", "999");
    fields.setText("edSpasi", "1");
    fields.showPage(Page::Ulang);
    fields.setChecked(menu::MenuRataTengah, true);
}

void printLargestJob(Printer& printer, MemoryFields& fields) {
    LabelComposer(fields, printer).PrintBarcodeStart("ean13", kCode, "80", "3");
}

std::string composedJob() {
    MemoryFields fields;
    fillLargestUlangJob(fields);
    auto spooler = std::make_unique<LastJobSpooler>();
    const LastJobSpooler* last = spooler.get();
    Printer printer(std::move(spooler));
    printLargestJob(printer, fields);
    return last->lastJob();
}

void composeJob(benchmark::State& state) {
    MemoryFields fields;
    fillLargestUlangJob(fields);
    auto spooler = std::make_unique<LastJobSpooler>();
    const LastJobSpooler* last = spooler.get();
    Printer printer(std::move(spooler));
    for (auto _ : state) {
        printLargestJob(printer, fields);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(last->lastJob().size()));
    state.counters["job_bytes"] = static_cast<double>(last->lastJob().size());
}

// A private scheduler with one raw queue printing to a stand-in.
struct CupsBench {
    testing::PrivateCups cups;
    testing::CaptureListener printer;
    std::string job = composedJob();

    CupsBench() { cups.addRawQueue(kQueue, printer.port()); }

    // Untimed: the job must have arrived whole before the next one starts.
    void awaitDelivery(benchmark::State& state) {
        state.PauseTiming();
        if (printer.take(job.size(), kDeliveryTimeout) != job) {
            state.SkipWithError("the job did not arrive whole");
        }
        state.ResumeTiming();
    }
};

// PrintBarcodeStart: composing (timed on its own above) plus BeginDoc to a
// finished EndDoc through CupsSpooler.
void submitThroughPrinter(benchmark::State& state, CupsBench& bench) {
    MemoryFields fields;
    fillLargestUlangJob(fields);
    Printer printer(std::make_unique<CupsSpooler>());
    printer.SetPrinter(kQueue);
    for (auto _ : state) {
        printLargestJob(printer, fields);
        bench.awaitDelivery(state);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bench.job.size()));
}

// The composed bytes written in the printer's buffer size: submission alone.
void submitComposedBytes(benchmark::State& state, CupsBench& bench) {
    Printer printer(std::make_unique<CupsSpooler>());
    printer.SetPrinter(kQueue);
    printer.Title = "Kalvor";
    printer.RawMode = true;
    for (auto _ : state) {
        printer.BeginDoc();
        for (std::size_t at = 0; at < bench.job.size(); at += Printer::kBufferSize) {
            std::size_t written = 0;
            printer.Write(bench.job.data() + at,
                          std::min(Printer::kBufferSize, bench.job.size() - at), written);
        }
        printer.EndDoc();
        bench.awaitDelivery(state);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bench.job.size()));
}

// The same bytes from a file, through the CUPS command-line client.
void submitWithLp(benchmark::State& state, CupsBench& bench) {
    const std::string file = (bench.cups.folder() / "job.bin").string();
    std::ofstream(file, std::ios::binary) << bench.job;
    for (auto _ : state) {
        const testing::ProgramResult lp =
            testing::runProgram({"lp", "-o", "raw", "-d", kQueue, file});
        if (lp.exitCode != 0) {
            state.SkipWithError(("lp failed: " + lp.output).c_str());
            break;
        }
        bench.awaitDelivery(state);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bench.job.size()));
}

template <typename Run>
void registerCupsBenchmark(const char* name, Run run, CupsBench& bench) {
    benchmark::RegisterBenchmark(name,
                                 [run, &bench](benchmark::State& state) { run(state, bench); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(1.0);
}

}  // namespace
}  // namespace kalvor::bench

int main(int argc, char** argv) {
    using namespace kalvor::bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("Compose999LabelUlangJob", composeJob)
        ->Unit(benchmark::kMillisecond);
    std::unique_ptr<CupsBench> cups;
    try {
        if (kalvor::testing::PrivateCups::installed() &&
            !kalvor::testing::findProgram("lp").empty()) {
            cups = std::make_unique<CupsBench>();
            registerCupsBenchmark("PrintBarcodeStartThroughCups", submitThroughPrinter, *cups);
            registerCupsBenchmark("BeginDocToEndDocThroughCups", submitComposedBytes, *cups);
            registerCupsBenchmark("LpRawSameBytesFromAFile", submitWithLp, *cups);
        } else {
            std::fprintf(stderr, "CUPS (cupsd, lp) is not installed: only composing is measured\n");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The private CUPS scheduler did not start: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
