#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "cups_queues.h"
#include "printing/cups_spooler.h"
#include "printing/system_spooler.h"

namespace kalvor::testing {
namespace {

using PrinterList = CupsQueues;

// The spooler's own order for the others is by name, letter case ignored.
TEST_F(PrinterList, DefaultFirstThenTheOthersInTheSpoolersOrder) {
    const std::vector<std::string> expected{"Bravo-Ü", "alpha", "Zulu"};
    EXPECT_EQ(CupsSpooler().listPrinters(), expected);

    Printer printer(makeSystemSpooler());
    EXPECT_EQ(printer.Printers(), expected);
    EXPECT_EQ(printer.PrinterIndex(), 0);
}

TEST_F(PrinterList, ANewDefaultMovesToTheFront) {
    cups().setDefault("Zulu");
    const auto names = CupsSpooler().listPrinters();
    cups().setDefault(kDefaultQueue);
    EXPECT_EQ(names, (std::vector<std::string>{"Zulu", "alpha", "Bravo-Ü"}));
}

// libcups reads the run's lpoptions once per thread, so the list is read on
// a thread started after the instance was added.
TEST_F(PrinterList, InstancesAreNotListedAsPrintersOfTheirOwn) {
    cups().addInstance("alpha", "wide");
    std::vector<std::string> names;
    std::thread([&] { names = CupsSpooler().listPrinters(); }).join();
    EXPECT_EQ(names, (std::vector<std::string>{"Bravo-Ü", "alpha", "Zulu"}));
}

TEST_F(PrinterList, SelectingByNameOpensTheQueueOnTheSpooler) {
    Printer printer(makeSystemSpooler());
    printer.SetPrinter("ZULU");
    EXPECT_EQ(printer.PrinterIndex(), 2);
    printer.SetPrinter("bravo-Ü");  // only ASCII letters fold; the Ü must match as it is
    EXPECT_EQ(printer.PrinterIndex(), 0);
}

}  // namespace
}  // namespace kalvor::testing
