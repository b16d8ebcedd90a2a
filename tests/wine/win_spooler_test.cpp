// The Windows spooler's failures that need no printer. Jobs on real queues
// are tested end to end (wine_raw_job_test.cpp).
#include "printing/win_spooler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kalvor {
namespace {

std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const SpoolerError& e) {
        return e.what();
    }
    ADD_FAILURE() << "no SpoolerError";
    return {};
}

TEST(WinSpooler, UnknownPrinterNamesItAndTheSystemsReason) {
    WinSpooler spooler;
    const std::string name = "Tidak Ada \xE2\x80\x93 Dapur \xC3\x9C";
    const std::string text = failure([&] { spooler.openPrinter(name); });
    EXPECT_NE(text.find("Printer \"" + name + "\" cannot be opened: "), std::string::npos) << text;
    EXPECT_NE(text.find("(error 1801)"), std::string::npos) << text;
}

TEST(WinSpooler, NameThatIsNotUtf8IsASpoolerError) {
    WinSpooler spooler;
    EXPECT_EQ(failure([&] { spooler.openPrinter("Dapur \xDC"); }),
              "The printer's name is not valid UTF-8 text.");
}

TEST(WinSpooler, JobStepsNeedAnOpenPrinter) {
    WinSpooler spooler;
    EXPECT_EQ(failure([&] { spooler.startJob("Kalvor"); }), "No printer is open.");
    EXPECT_EQ(failure([&] { spooler.writeJob("bytes"); }), "No printer is open.");
    EXPECT_EQ(failure([&] { spooler.finishJob(); }), "No printer is open.");
}

TEST(WinSpooler, ClosingAndAbortingWithNothingOpenAreHarmless) {
    WinSpooler spooler;
    spooler.abortJob();
    spooler.closePrinter();
    spooler.closePrinter();
    EXPECT_EQ(failure([&] { spooler.startJob("Kalvor"); }), "No printer is open.");
}

}  // namespace
}  // namespace kalvor
