#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cups_queues.h"
#include "printing/system_spooler.h"

namespace kalvor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using Refusal = CupsQueues;

// The job is refused when it is created; the printer object keeps the reason
// and raises it when the document is ended.
TEST_F(Refusal, QueueNotAcceptingJobsFailsAtEndDocWithTheSpoolersReason) {
    addQueue("Refusing");
    cups().reject("Refusing");
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("Refusing");
    printer.Title = "Kalvor";
    printer.RawMode = true;

    ASSERT_NO_THROW(printer.BeginDoc());
    std::size_t written = 0;
    printer.Write("\x1B\x61\x01", 3, written);
    try {
        printer.EndDoc();
        FAIL() << "EndDoc did not fail";
    } catch (const SpoolerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("printer tidak menerima pekerjaan (antreannya ditutup)"));
        EXPECT_THAT(e.what(), Not(HasSubstr("accepting")));
    }
    EXPECT_FALSE(printer.Printing());
}

TEST_F(Refusal, NextJobOnAnAcceptingQueueIsPrinted) {
    CaptureListener& refusing = addQueue("Refusing");
    cups().reject("Refusing");
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("Refusing");
    EXPECT_THROW(printJob(printer, "lost"), SpoolerError);

    printer.SetPrinter("alpha");
    printJob(printer, "to alpha\r\n");
    EXPECT_EQ(listener("alpha").take(10, kDeliveryTimeout), "to alpha\r\n");

    cups().accept("Refusing");
    printer.SetPrinter("Refusing");
    printJob(printer, "accepted again\r\n");
    EXPECT_EQ(refusing.take(16, kDeliveryTimeout), "accepted again\r\n");
}

TEST_F(Refusal, QueueRemovedAfterSelectionFailsAtEndDoc) {
    addQueue("Leaving");
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("Leaving");
    cups().removeQueue("Leaving");
    forgetQueue("Leaving");

    try {
        printJob(printer, "gone\r\n");
        FAIL() << "the job did not fail";
    } catch (const SpoolerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Printer \"Leaving\""));
        EXPECT_THAT(e.what(), HasSubstr("printer tidak ada di layanan cetak"));
    }
}

// A printer in the list that the spooler no longer has cannot be selected,
// and no printer stays selected.
TEST_F(Refusal, QueueRemovedAfterTheListWasReadCannotBeSelected) {
    addQueue("Leaving");
    Printer printer(makeSystemSpooler());
    ASSERT_EQ(printer.Printers().size(), 4u);
    cups().removeQueue("Leaving");
    forgetQueue("Leaving");

    try {
        printer.SetPrinter("Leaving");
        FAIL() << "selecting did not fail";
    } catch (const SpoolerError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Printer \"Leaving\" tidak dapat dibuka"));
        EXPECT_THAT(e.what(), HasSubstr("printer tidak ada di layanan cetak"));
    }
    EXPECT_EQ(printer.PrinterIndex(), -1);
}

}  // namespace
}  // namespace kalvor::testing
