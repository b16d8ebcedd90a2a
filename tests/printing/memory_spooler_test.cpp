// The in-memory spooler the preview composes into, on its own and behind the
// printer object.
#include "printing/memory_spooler.h"

#include <gtest/gtest.h>

#include <memory>

#include "printing/printer.h"

namespace kalvor {
namespace {

TEST(MemorySpooler, ListsOnePrinterAndOpensOnlyIt) {
    MemorySpooler spooler("Label");
    EXPECT_EQ(spooler.listPrinters(), std::vector<std::string>{"Label"});
    EXPECT_THROW(spooler.openPrinter("Other"), SpoolerError);
    EXPECT_THROW(spooler.startJob("Kalvor"), SpoolerError) << "no printer is open";
    EXPECT_NO_THROW(spooler.openPrinter("Label"));
}

TEST(MemorySpooler, KeepsEveryFinishedJobAndDropsAnAbortedOne) {
    MemorySpooler spooler;
    spooler.openPrinter(std::string(MemorySpooler::kPrinterName));
    spooler.startJob("one");
    spooler.writeJob(std::string("A\0B", 3));
    spooler.writeJob("C");
    spooler.finishJob();
    spooler.startJob("lost");
    spooler.writeJob("X");
    spooler.abortJob();
    spooler.startJob("two");
    spooler.finishJob();
    ASSERT_EQ(spooler.jobs().size(), 2u);
    EXPECT_EQ(spooler.jobs()[0].title, "one");
    EXPECT_EQ(spooler.jobs()[0].bytes, std::string("A\0BC", 4));
    EXPECT_EQ(spooler.jobs()[1].title, "two");
    EXPECT_EQ(spooler.jobs()[1].bytes, "");
}

TEST(MemorySpooler, RefusesWritesOutsideAJob) {
    MemorySpooler spooler;
    spooler.openPrinter(std::string(MemorySpooler::kPrinterName));
    EXPECT_THROW(spooler.writeJob("X"), SpoolerError);
    EXPECT_THROW(spooler.finishJob(), SpoolerError);
    spooler.startJob("a");
    EXPECT_THROW(spooler.startJob("b"), SpoolerError);
}

TEST(MemorySpooler, HoldsWhatThePrinterObjectWrote) {
    auto owned = std::make_unique<MemorySpooler>();
    const MemorySpooler& spooler = *owned;
    Printer printer(std::move(owned));
    EXPECT_EQ(printer.Printers(), std::vector<std::string>{"Pratinjau"});
    printer.Title = "Kalvor";
    printer.RawMode = true;
    const std::string big(Printer::kBufferSize + 10, 'x');  // written in more than one piece
    printer.BeginDoc();
    std::size_t written = 0;
    printer.Write(big.data(), big.size(), written);
    printer.EndDoc();
    ASSERT_EQ(spooler.jobs().size(), 1u);
    EXPECT_EQ(spooler.jobs()[0].title, "Kalvor");
    EXPECT_EQ(spooler.jobs()[0].bytes, big);
}

}  // namespace
}  // namespace kalvor
