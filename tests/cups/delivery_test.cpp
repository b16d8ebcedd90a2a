/*
 * Checks through the CupsQueues fixture that a job sent with the system spooler reaches a queue's
 * listener byte for byte under the title "Kalvor". Further tests cover two jobs in a row, a
 * composed label, a label run that fails to compose, an aborted job and a stopped queue. The
 * parameterised cases vary the bytes and how many are handed to each Printer.Write. Each test
 * reads what a queue received by taking an exact byte count from its listener within
 * kDeliveryTimeout.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cups_queues.h"
#include "definition/memory_fields.h"
#include "printing/label_composer.h"
#include "printing/number_text.h"
#include "printing/system_spooler.h"
#include "tests/support/default_set_up.h"

namespace kalvor::testing {
namespace {

struct DeliveryCase {
    std::string name;
    std::string bytes;
    std::size_t piece;  // bytes per Printer.Write
};

std::vector<DeliveryCase> deliveryCases() {
    // 800 rounds × 256 = 204800 bytes.
    const std::string large = everyByteValue(800);  // 200 KiB, three printer buffers and more
    // The third case is 204801 bytes in 4093-byte writes: 50 full pieces and one of 151. The
    // second makes 256 writes of one byte each.
    return {
        {"EveryByteValueInOneWrite", everyByteValue(), 256},
        {"EveryByteValueOneByteAtATime", everyByteValue(), 1},
        {"LargerThanThePrinterBufferInOddPieces", large + "\x1A", 4093},
        {"ExactlyOnePrinterBuffer", large.substr(0, Printer::kBufferSize), 1024},
    };
}

// Test names show the case's name, not its bytes.
void PrintTo(const DeliveryCase& c, std::ostream* out) {
    *out << c.name;
}

class Delivery : public CupsQueues, public ::testing::WithParamInterface<DeliveryCase> {};

// The default queue's name is UTF-8: it reaches the spooler unchanged.
TEST_P(Delivery, ArrivesAtThePrinterByteForByteNamedKalvor) {
    const DeliveryCase& c = GetParam();
    Printer printer(makeSystemSpooler());
    // Fails early when the default queue is not first in the list; the bytes are then awaited on
    // that queue's listener.
    ASSERT_EQ(printer.Printers().at(0), kDefaultQueue);

    printJob(printer, c.bytes, c.piece);

    // Sizes are compared first so a mismatch reports counts; the contents are compared with == so
    // that 200 KiB is not printed.
    const std::string arrived = listener(kDefaultQueue).take(c.bytes.size(), kDeliveryTimeout);
    EXPECT_EQ(arrived.size(), c.bytes.size());
    EXPECT_TRUE(arrived == c.bytes) << "the bytes differ";
    // The default queue keeps every case's job, so only the last entry's title is checked.
    const auto jobs = cups().jobs(kDefaultQueue);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back().title, "Kalvor");
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Jobs, Delivery, ::testing::ValuesIn(deliveryCases()),
                         [](const auto& info) { return info.param.name; });

using JobDelivery = CupsQueues;

TEST_F(JobDelivery, TwoJobsInARowArriveAsTwoWholeDocuments) {
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("alpha");
    const std::string first = everyByteValue(300);
    const std::string second = "\x1B\x61\x00second\r\n";
    // 300 rounds = 76800 bytes, written in 19 pieces of the default 4096. The first job is fully
    // taken before the second is sent, so the second take holds only the second document.
    printJob(printer, first);
    const std::string firstArrived = listener("alpha").take(first.size(), kDeliveryTimeout);
    printJob(printer, second);
    const std::string secondArrived = listener("alpha").take(second.size(), kDeliveryTimeout);
    EXPECT_TRUE(firstArrived == first) << "first job: " << firstArrived.size() << " bytes";
    EXPECT_EQ(secondArrived, second);
}

TEST_F(JobDelivery, DefaultUlangJobArrivesExactlyAsComposed) {
    MemoryFields fields;
    for (const auto& [name, text] : defaultFields()) {
        fields.setText(name, text);
    }
    // The Ulang page with that menu item unchecked is the setup whose bytes defaultUlangJob gives.
    fields.showPage(Page::Ulang);
    fields.setChecked(menu::MenuRataTengah, false);
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("alpha");

    LabelComposer(fields, printer).PrintBarcodeStart("ean13", "8995232700427", "41", "0");

    const std::string expected = defaultUlangJob();
    EXPECT_EQ(listener("alpha").take(expected.size(), kDeliveryTimeout), expected);
}

// A label run that fails to compose never reaches the scheduler: its queue
// holds no job for it, not even a cancelled one, and the next job arrives
// alone.
TEST_F(JobDelivery, RunThatFailsToComposeLeavesNothingInTheQueue) {
    MemoryFields fields;
    for (const auto& [name, text] : defaultFields()) {
        fields.setText(name, text);
    }
    fields.showPage(Page::Ulang);
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("alpha");

    // An ean13 number of "1" throws InvalidNumber. Afterwards no document may stay open and alpha
    // may list no job at all.
    EXPECT_THROW(LabelComposer(fields, printer).PrintBarcodeStart("ean13", "1", "", "0"),
                 InvalidNumber);
    EXPECT_FALSE(printer.Printing());
    EXPECT_TRUE(cups().jobs("alpha").empty());

    printJob(printer, "next\r\n");
    // take compares the first bytes to arrive, so any leftover of the failed run would come before
    // "next" and fail the check.
    EXPECT_EQ(listener("alpha").take(6, kDeliveryTimeout), "next\r\n");
}

// Given up after more than a buffer went to the spooler, the job is cancelled
// before the printer sees any of it.
TEST_F(JobDelivery, AbortedJobIsCancelledAfterPartOfItWasSent) {
    // A queue of this test's own, so its cancelled job never joins a suite queue's list; TearDown
    // removes it.
    CaptureListener& capture = addQueue("Aborting");
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("Aborting");
    printer.Title = "Kalvor";
    printer.RawMode = true;
    // 102400 bytes in one Write, more than one printer buffer.
    const std::string bytes = everyByteValue(400);
    printer.BeginDoc();
    std::size_t written = 0;
    printer.Write(bytes.data(), bytes.size(), written);
    printer.Abort();

    const auto jobs = cups().jobs("Aborting");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, "canceled");
    printJob(printer, "after\r\n");
    // Any byte of the cancelled job reaching the listener would precede "after" and fail this
    // check.
    EXPECT_EQ(capture.take(7, kDeliveryTimeout), "after\r\n");
}

TEST_F(JobDelivery, StoppedQueueKeepsTheJobAndDeliversItWholeWhenStarted) {
    CaptureListener& capture = addQueue("Held");
    // With the queue stopped, the job is accepted and held rather than refused, so printJob must
    // not throw.
    cups().disable("Held");
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("Held");
    const std::string bytes = everyByteValue(400);

    EXPECT_NO_THROW(printJob(printer, bytes));
    const auto jobs = cups().jobs("Held");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, "pending");
    EXPECT_EQ(jobs[0].title, "Kalvor");

    // Starting the queue must deliver all 102400 held bytes at once.
    cups().enable("Held");
    const std::string arrived = capture.take(bytes.size(), kDeliveryTimeout);
    EXPECT_TRUE(arrived == bytes) << arrived.size() << " of " << bytes.size() << " bytes arrived";
}

}  // namespace
}  // namespace kalvor::testing
