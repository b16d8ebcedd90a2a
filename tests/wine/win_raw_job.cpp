// A Windows program for the end-to-end test under Wine. It lists the
// printers, one "printer: NAME" line each, then prints through the Windows
// spooler:
//   win_raw_job print [PRINTER]  the test payload as one raw job "Kalvor"
//                                through the printer object, on PRINTER or
//                                the default printer
//   win_raw_job abort            a job given up half-way, then a short one
//   win_raw_job failed-run       a label run that fails to compose (an
//                                empty height), then a short job
//   win_raw_job status           the default printer's state, then a short
//                                job and its state once printed:
//                                "printer-state: STATE REASON...",
//                                "job-state: STATE REASON..." or
//                                "job-state-error: TEXT"
// Exit code 0 when the spooler took the job, 1 with "error: ..." when not.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "definition/memory_fields.h"
#include "printing/label_composer.h"
#include "printing/number_text.h"
#include "printing/print_job.h"
#include "printing/printer.h"
#include "printing/win_spooler.h"
#include "printing/win_text.h"
#include "raw_payload.h"

namespace {

using kalvor::testing::rawPayloadBlock;
using kalvor::testing::rawPayloadHead;

void listPrinters(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::cout << "printer: " << name << "\n";
    }
}

// The way the label composer writes: many short pieces, then a long one.
void printPayload(const std::string& printerName) {
    kalvor::Printer printer(std::make_unique<kalvor::WinSpooler>());
    listPrinters(printer.Printers());
    printer.SetPrinter(printerName);
    printer.Title = "Kalvor";
    printer.RawMode = true;
    printer.BeginDoc();
    std::size_t written = 0;
    const std::string head = rawPayloadHead();
    for (const char& byte : head) {
        printer.Write(&byte, 1, written);
    }
    const std::string block = rawPayloadBlock();
    printer.Write(block.data(), block.size(), written);
    printer.EndDoc();
    std::cout << "printed " << head.size() + block.size() << " bytes\n";
}

void printAfterAbort() {
    kalvor::WinSpooler spooler;
    const std::vector<std::string> names = spooler.listPrinters();
    listPrinters(names);
    spooler.openPrinter(names.at(0));
    spooler.startJob("Kalvor");
    spooler.writeJob("this job is given up");
    spooler.abortJob();
    spooler.startJob("Kalvor");
    spooler.writeJob(kalvor::testing::kAfterAbort);
    spooler.finishJob();
    std::cout << "printed after abort\n";
}

void printAfterFailedRun() {
    kalvor::Printer printer(std::make_unique<kalvor::WinSpooler>());
    listPrinters(printer.Printers());
    kalvor::MemoryFields fields;
    fields.setText("edJudulUlang", "this run fails to compose");
    fields.setText("edjml", "3");
    fields.showPage(kalvor::Page::Ulang);
    kalvor::LabelComposer composer(fields, printer);
    try {
        composer.PrintBarcodeStart("ean13", "1", "", "0");
        std::cout << "the run did not fail\n";
        return;
    } catch (const kalvor::InvalidNumber& e) {
        std::cout << "failed: " << e.what() << "\n";
    }
    // The failed run never opened a document: the next job is one of its own.
    kalvor::printDocument(printer, kalvor::testing::kAfterAbort);
    std::cout << "printed after the failed run\n";
}

std::string stateText(kalvor::PrinterState state) {
    switch (state) {
        case kalvor::PrinterState::Idle:
            return "idle";
        case kalvor::PrinterState::Processing:
            return "processing";
        case kalvor::PrinterState::Stopped:
            return "stopped";
    }
    return "?";
}

std::string stateText(kalvor::JobState state) {
    constexpr const char* kNames[] = {"pending",  "held",    "processing", "stopped",
                                      "canceled", "aborted", "completed",  "gone"};
    return kNames[static_cast<int>(state)];
}

std::string reasonsText(const std::vector<std::string>& reasons) {
    std::string text;
    for (const std::string& reason : reasons) {
        text += " " + reason;
    }
    return text;
}

void printStatus() {
    kalvor::WinSpooler spooler;
    const std::vector<std::string> names = spooler.listPrinters();
    listPrinters(names);
    const kalvor::PrinterStatus printer = spooler.printerStatus(names.at(0));
    std::cout << "printer-state: " << stateText(printer.state) << reasonsText(printer.reasons)
              << "\n";
    spooler.openPrinter(names.at(0));
    spooler.startJob("Kalvor");
    spooler.writeJob(kalvor::testing::kAfterAbort);
    const int jobId = spooler.finishJob().id;
    std::cout << "job-id: " << jobId << "\n";
    try {
        const kalvor::JobStatus job = spooler.jobStatus(names.at(0), jobId);
        std::cout << "job-state: " << stateText(job.state) << reasonsText(job.reasons) << "\n";
    } catch (const kalvor::SpoolerError& e) {
        // Shown, not fatal: what a spooler says of a job is what is tested.
        std::cout << "job-state-error: " << e.what() << "\n";
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    try {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) {
            args.push_back(kalvor::toUtf8(argv[i]));
        }
        if (!args.empty() && args[0] == "print" && args.size() <= 2) {
            printPayload(args.size() == 2 ? args[1] : "");
        } else if (args.size() == 1 && args[0] == "abort") {
            printAfterAbort();
        } else if (args.size() == 1 && args[0] == "failed-run") {
            printAfterFailedRun();
        } else if (args.size() == 1 && args[0] == "status") {
            printStatus();
        } else {
            std::cerr << "usage: win_raw_job print [PRINTER] | abort | failed-run | status\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
