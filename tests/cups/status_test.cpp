#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "cups_queues.h"
#include "printing/cups_spooler.h"
#include "printing/system_spooler.h"
#include "ui/status_text.h"

namespace kalvor::testing {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The queue a row prints on and how it is set up before the print.
struct StatusCase {
    const char* name;
    std::function<void(PrivateCups&, const std::string& queue)> setUp;
    bool printed;             // whether the spooler takes the job
    std::string printerText;  // the printer's line once the job has settled
    std::string jobText;      // a part of the job's line; the job's number comes first
};

class CupsStatus : public CupsQueues, public ::testing::WithParamInterface<StatusCase> {
  protected:
    // The printer's and the job's texts, read until the job's text has the
    // expected part or the time runs out.
    std::pair<StatusText, StatusText> settle(const std::string& queue, int jobId,
                                             const std::string& expected) {
        const auto deadline = std::chrono::steady_clock::now() + kDeliveryTimeout;
        std::pair<StatusText, StatusText> texts;
        do {
            const auto printer = read([&] { return reader_.printerStatus(queue); });
            const auto job = read([&] { return reader_.jobStatus(queue, jobId); });
            texts = {printerStatusText(queue, printer), jobStatusText(jobId, job, printer)};
            if (texts.second.text.find(expected) != std::string::npos) {
                break;
            }
            std::this_thread::sleep_for(100ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return texts;
    }

    template <typename Read>
    static auto read(Read reading) -> std::optional<decltype(reading())> {
        try {
            return reading();
        } catch (const SpoolerError&) {
            return std::nullopt;
        }
    }

    CupsSpooler reader_{CupsSpooler::kStatusTimeout};
};

TEST_P(CupsStatus, PrinterAndJobAsTheSpoolerTellsThem) {
    const StatusCase& row = GetParam();
    const std::string queue = "Status";
    addQueue(queue);
    row.setUp(cups(), queue);
    Printer printer(makeSystemSpooler());
    printer.SetPrinter(queue);

    if (!row.printed) {
        EXPECT_THROW(printJob(printer, "lost\r\n"), SpoolerError);
        EXPECT_EQ(printer.jobId(), 0);
        EXPECT_EQ(printerStatusText(queue, reader_.printerStatus(queue)).text, row.printerText);
        return;
    }
    printJob(printer, "status\r\n");
    const int jobId = printer.jobId();
    ASSERT_GT(jobId, 0);
    const std::string jobText = "Pekerjaan " + std::to_string(jobId) + " " + row.jobText;
    const auto [printerText, job] = settle(queue, jobId, jobText);
    EXPECT_THAT(job.text, HasSubstr(jobText));
    EXPECT_EQ(printerText.text, row.printerText);
    EXPECT_EQ(job.text.find("selesai") != std::string::npos,
              cups().jobs(queue).back().state == "completed");
}

// A device that refuses connections: the queue's listener is gone.
void closeTheDevice(PrivateCups& cups, const std::string& queue) {
    const int port = CaptureListener().port();  // free again once it is closed
    cups.addRawQueue(queue, port);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, CupsStatus,
    ::testing::Values(
        StatusCase{"Taken", [](PrivateCups&, const std::string&) {}, true, "Status: siap",
                   "selesai"},
        StatusCase{"Disabled", [](PrivateCups& c, const std::string& q) { c.disable(q); }, true,
                   "Status: berhenti (antrean dihentikan)", "menunggu: antrean dihentikan"},
        StatusCase{"DeviceRefuses", closeTheDevice, true, "Status: printer tidak terhubung",
                   "tertahan: printer tidak terhubung"},
        StatusCase{"Rejecting", [](PrivateCups& c, const std::string& q) { c.reject(q); }, false,
                   "Status: tidak menerima pekerjaan", ""}),
    [](const auto& info) { return std::string(info.param.name); });

using CupsStatusReads = CupsQueues;

TEST_F(CupsStatusReads, UnknownQueueAndJobAreErrorsWithTheSpoolersReason) {
    CupsSpooler reader(CupsSpooler::kStatusTimeout);
    try {
        reader.printerStatus("Tidak-Ada");
        FAIL() << "no error";
    } catch (const SpoolerSilentError& e) {
        FAIL() << "an answer is no silence: " << e.what();
    } catch (const SpoolerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Status printer \"Tidak-Ada\" tidak dapat dibaca"));
        EXPECT_THAT(e.what(), HasSubstr("printer tidak ada di layanan cetak"));
    }
    EXPECT_THROW(reader.jobStatus("alpha", 999999), SpoolerError);
}

// A scheduler that takes connections and never answers: each read gives up
// once its short time limit has run out.
TEST_F(CupsStatusReads, SilentSchedulerFailsTheReadsInsteadOfHanging) {
    CupsSpooler reader(CupsSpooler::kStatusTimeout);
    cups().pause();
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    try {
        reader.printerStatus("alpha");
    } catch (const SpoolerSilentError& e) {
        error = e.what();
    }
    EXPECT_THROW(reader.jobStatus("alpha", 1), SpoolerSilentError);
    cups().resume();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kHangGuard);
    EXPECT_THAT(error, HasSubstr("layanan cetak tidak menjawab dalam 2 detik"));
    EXPECT_EQ(printerStatusText("alpha", reader.printerStatus("alpha")).text, "alpha: siap");
}

}  // namespace
}  // namespace kalvor::testing
