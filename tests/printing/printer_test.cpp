#include "printing/printer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include "tests/support/fake_spooler.h"

namespace kalvor {
namespace {

class PrinterTest : public ::testing::Test {
  protected:
    PrinterTest() {
        log->printers = {"Default Label", "Kitchen", "Office"};
        printer = std::make_unique<Printer>(std::make_unique<testing::FakeSpooler>(log));
        printer->RawMode = true;
        printer->Title = "Kalvor";
    }

    void print(std::string_view bytes) {
        printer->BeginDoc();
        std::size_t written = 0;
        printer->Write(bytes.data(), bytes.size(), written);
        printer->EndDoc();
    }

    std::shared_ptr<testing::SpoolerLog> log = std::make_shared<testing::SpoolerLog>();
    std::unique_ptr<Printer> printer;
};

TEST_F(PrinterTest, ListIsReadOnceAndSelectsTheFirst) {
    EXPECT_EQ(printer->Printers(), log->printers);
    printer->Printers();
    EXPECT_EQ(log->listCalls, 1);
    EXPECT_EQ(printer->PrinterIndex(), 0);
    EXPECT_EQ(log->openPrinter, "Default Label");
}

TEST_F(PrinterTest, EmptyListHasNoIndexAndCannotPrint) {
    log->printers.clear();
    EXPECT_EQ(printer->PrinterIndex(), -1);
    EXPECT_NO_THROW(printer->SetPrinter("Kitchen"));
    EXPECT_THROW(printer->BeginDoc(), std::runtime_error);
    EXPECT_FALSE(printer->Printing());
}

// A list that cannot be read is empty; the reason is kept and printing says
// it, until the list is read again and found.
TEST_F(PrinterTest, UnreadListIsEmptyKeepsItsReasonAndIsReadAgain) {
    log->failList = "the print spooler did not answer within 1 s";
    EXPECT_TRUE(printer->Printers().empty());
    EXPECT_EQ(printer->PrinterIndex(), -1);
    EXPECT_EQ(printer->printerListError(), log->failList);
    EXPECT_NO_THROW(printer->SetPrinter("Kitchen"));
    try {
        printer->BeginDoc();
        FAIL() << "a document started";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Daftar printer tidak dapat dibaca: the print spooler did not answer within "
                     "1 s");
    }
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(log->listCalls, 1) << "only asking again reads it again";

    EXPECT_FALSE(printer->retryPrinters());
    EXPECT_EQ(log->listCalls, 2);
    log->failList.reset();
    EXPECT_TRUE(printer->retryPrinters());
    EXPECT_EQ(printer->Printers(), log->printers);
    EXPECT_EQ(printer->PrinterIndex(), 0);
    EXPECT_FALSE(printer->printerListError());
    print("found");
    EXPECT_EQ(log->jobs, std::vector<std::string>{"found"});
    EXPECT_FALSE(printer->retryPrinters());
    EXPECT_EQ(log->listCalls, 3) << "a list that was read is kept";
}

TEST_F(PrinterTest, EmptyListIsNoFailureAndIsKept) {
    log->printers.clear();
    EXPECT_FALSE(printer->printerListError());
    EXPECT_FALSE(printer->retryPrinters());
    EXPECT_EQ(log->listCalls, 1);
    printer->RawMode = true;
    try {
        printer->BeginDoc();
        FAIL() << "a document started";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tidak ada printer yang terpasang.");
    }
}

TEST_F(PrinterTest, SetPrinterIgnoresLetterCase) {
    printer->SetPrinter("kITCHEN");
    EXPECT_EQ(printer->PrinterIndex(), 1);
    EXPECT_EQ(log->openPrinter, "Kitchen");
    printer->SetPrinter("*");
    EXPECT_EQ(printer->PrinterIndex(), 0);
}

TEST_F(PrinterTest, SameOrEmptyNameChangesNothing) {
    printer->Printers();
    const auto opens = log->opened.size();
    printer->SetPrinter("default label");
    printer->SetPrinter("");
    EXPECT_EQ(log->opened.size(), opens);
    EXPECT_EQ(printer->PrinterIndex(), 0);
}

TEST_F(PrinterTest, UnknownNameKeepsTheSelection) {
    printer->SetPrinter("Office");
    try {
        printer->SetPrinter("Garage");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Printer \"Garage\" doesn't exist.");
    }
    EXPECT_EQ(printer->PrinterIndex(), 2);
    EXPECT_EQ(log->openPrinter, "Office");
}

TEST_F(PrinterTest, PrinterThatWillNotOpenLeavesNoneSelected) {
    log->refuseToOpen = {"Kitchen"};
    EXPECT_THROW(printer->SetPrinter("Kitchen"), SpoolerError);
    EXPECT_EQ(printer->PrinterIndex(), -1);
    EXPECT_THROW(printer->BeginDoc(), std::runtime_error);
    printer->SetPrinter("Office");
    EXPECT_NO_THROW(print("x"));
}

TEST_F(PrinterTest, FirstPrinterThatWillNotOpenDoesNotStopTheList) {
    log->refuseToOpen = {"Default Label"};
    EXPECT_EQ(printer->Printers().size(), 3u);
    EXPECT_EQ(printer->PrinterIndex(), -1);
}

TEST_F(PrinterTest, BytesArriveUnchangedAsOneJob) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    print(all);
    ASSERT_EQ(log->jobs.size(), 1u);
    EXPECT_EQ(log->jobs[0], all);
    EXPECT_EQ(log->jobTitles[0], "Kalvor");
}

TEST_F(PrinterTest, SmallWritesAreSentInLargePieces) {
    printer->BeginDoc();
    std::size_t written = 0;
    for (int i = 0; i < 40000; ++i) {
        printer->Write("abcd", 4, written);
        ASSERT_EQ(written, 4u);
    }
    printer->EndDoc();
    EXPECT_EQ(log->jobs[0].size(), 160000u);
    EXPECT_LE(log->writeSizes.size(), 3u);
}

TEST_F(PrinterTest, SecondBeginDocFailsAndKeepsTheFirst) {
    printer->BeginDoc();
    EXPECT_THROW(printer->BeginDoc(), std::runtime_error);
    EXPECT_TRUE(printer->Printing());
    printer->EndDoc();
    EXPECT_EQ(log->jobs.size(), 1u);
}

TEST_F(PrinterTest, RefusedStartIsReportedAtTheEnd) {
    log->failStart = "queue not accepting jobs";
    printer->BeginDoc();
    std::size_t written = 1;
    printer->Write("abc", 3, written);
    EXPECT_EQ(written, 0u);
    try {
        printer->EndDoc();
        FAIL() << "no error";
    } catch (const SpoolerError& e) {
        EXPECT_STREQ(e.what(),
                     "Pekerjaan cetak \"Kalvor\" tidak dicetak: queue not accepting jobs");
    }
    EXPECT_FALSE(printer->Printing());
    log->failStart.reset();
    EXPECT_NO_THROW(print("next"));
    EXPECT_EQ(log->jobs.back(), "next");
}

TEST_F(PrinterTest, RefusedWriteOrFinishIsReportedAndAborted) {
    log->failWrite = "broken pipe";
    EXPECT_THROW(print("x"), SpoolerError);
    EXPECT_EQ(log->aborted, 1);
    log->failWrite.reset();
    // A spooler that refuses the finished job has given it up itself.
    log->failFinish = "server gone";
    EXPECT_THROW(print("x"), SpoolerError);
    EXPECT_EQ(log->aborted, 1);
    EXPECT_TRUE(log->jobs.empty());
    EXPECT_FALSE(printer->Printing());
}

TEST_F(PrinterTest, KeepsTheJobNumberOfTheLastPrint) {
    EXPECT_EQ(printer->jobId(), 0);
    log->nextJobId = 12;
    print("a");
    EXPECT_EQ(printer->jobId(), 12);
    print("b");
    EXPECT_EQ(printer->jobId(), 13);
    log->failFinish = "server gone";
    EXPECT_THROW(print("c"), SpoolerError);
    EXPECT_EQ(printer->jobId(), 0);  // a failed print has no job to follow
}

// Abort gives the document up, also once part of it went to the spooler.
TEST_F(PrinterTest, AbortHandsNothingOverAndTheNextJobStarts) {
    for (const std::size_t size : {std::size_t{10}, Printer::kBufferSize + 10}) {
        printer->BeginDoc();
        const std::string bytes(size, 'x');
        std::size_t written = 0;
        printer->Write(bytes.data(), bytes.size(), written);
        printer->Abort();
        EXPECT_FALSE(printer->Printing());
        EXPECT_TRUE(log->jobs.empty());
    }
    EXPECT_EQ(log->aborted, 2);
    print("next");
    EXPECT_EQ(log->jobs, std::vector<std::string>{"next"});
}

TEST_F(PrinterTest, AbortRaisesASpoolerFailureMetBefore) {
    log->failStart = "queue stopped";
    printer->BeginDoc();
    EXPECT_THROW(printer->Abort(), SpoolerError);
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(log->aborted, 1);
    EXPECT_NO_THROW(printer->Abort());
}

TEST_F(PrinterTest, ChangingPrinterDuringADocumentFails) {
    printer->BeginDoc();
    EXPECT_THROW(printer->SetPrinter("Office"), std::runtime_error);
    printer->EndDoc();
    EXPECT_EQ(printer->PrinterIndex(), 0);
}

// What the spooler says became of a finished job is the printer object's
// last job, held and unknown fates included: they are not failures.
TEST_F(PrinterTest, LastJobCarriesTheSpoolersFate) {
    log->nextJobId = 7;
    for (const JobFate fate : {JobFate::Queued, JobFate::Held, JobFate::Unknown}) {
        log->fate = fate;
        log->fateReasons = {"paused"};
        EXPECT_NO_THROW(print("x"));
        EXPECT_EQ(printer->lastJob().fate, fate);
        EXPECT_EQ(printer->lastJob().reasons, log->fateReasons);
    }
    EXPECT_EQ(printer->jobId(), 9);
    EXPECT_EQ(log->jobs.size(), 3u);
}

// A job given up whose cancellation the spooler does not confirm is never
// said to be not printed.
struct GiveUpCase {
    const char* name;
    std::function<void(testing::SpoolerLog&)> fail;
    bool abortedByCaller;  // Abort() rather than EndDoc()
    std::string expected;
};

class PrinterGiveUp : public PrinterTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(PrinterGiveUp, UnconfirmedCancellationSaysTheJobMayPrint) {
    log->abortConfirmed = false;
    GetParam().fail(*log);
    printer->BeginDoc();
    const std::string bytes(Printer::kBufferSize + 1, 'x');  // one piece goes out
    std::size_t written = 0;
    printer->Write(bytes.data(), bytes.size(), written);
    try {
        GetParam().abortedByCaller ? printer->Abort() : printer->EndDoc();
        FAIL() << "no error";
    } catch (const JobMayPrintError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().expected);
    }
    EXPECT_FALSE(printer->Printing());
    EXPECT_EQ(log->aborted, 1);
    EXPECT_EQ(printer->jobId(), 0);
    log->failWrite.reset();
    EXPECT_NO_THROW(print("next"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PrinterGiveUp,
    ::testing::Values(
        GiveUpCase{"RefusedWrite", [](testing::SpoolerLog& l) { l.failWrite = "no answer"; }, false,
                   "Pekerjaan cetak \"Kalvor\" mungkin masih tercetak: no answer, dan "
                   "pembatalannya tidak dapat dipastikan; periksa printer sebelum mencetak "
                   "ulang"},
        GiveUpCase{"GivenUpByTheCaller", [](testing::SpoolerLog&) {}, true,
                   "Pekerjaan cetak \"Kalvor\" mungkin masih tercetak: dihentikan sebelum "
                   "selesai, dan pembatalannya tidak dapat dipastikan; periksa printer "
                   "sebelum mencetak ulang"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list read again finds a printer added (or removed) since; the selected
// printer stays selected and open while it is listed.
struct ListAgainCase {
    const char* name;
    std::vector<std::string> before;
    std::string selectedBefore;  // empty: the first, as at the first use
    std::vector<std::string> after;
    bool changed;
    std::string selectedAfter;  // empty: none selected
    int opens;                  // openPrinter calls in all
};

class PrinterListAgain : public PrinterTest, public ::testing::WithParamInterface<ListAgainCase> {};

TEST_P(PrinterListAgain, KeepsTheSelectedPrinter) {
    const ListAgainCase& c = GetParam();
    log->printers = c.before;
    printer->Printers();
    if (!c.selectedBefore.empty()) {
        printer->SetPrinter(c.selectedBefore);
    }
    log->printers = c.after;
    EXPECT_EQ(printer->readPrintersAgain(), c.changed);
    EXPECT_EQ(printer->Printers(), c.after);
    EXPECT_EQ(printer->PrinterName(), c.selectedAfter);
    EXPECT_EQ(log->openPrinter, c.selectedAfter);
    EXPECT_EQ(static_cast<int>(log->opened.size()), c.opens);
    EXPECT_EQ(log->listCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PrinterListAgain,
    ::testing::Values(
        ListAgainCase{
            "Unchanged", {"Label", "Office"}, "Office", {"Label", "Office"}, false, "Office", 2},
        ListAgainCase{"AddedBeforeTheSelected",
                      {"Label", "Office"},
                      "Office",
                      {"Kasir", "Label", "Office"},
                      true,
                      "Office",
                      2},
        ListAgainCase{"FirstAfterNone", {}, "", {"Label"}, true, "Label", 1},
        ListAgainCase{"SelectedRemoved", {"Label", "Office"}, "Office", {"Label"}, true, "", 2},
        ListAgainCase{"AllRemoved", {"Label"}, "", {}, true, "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A list read again while the spooler does not answer stays as it was.
TEST_F(PrinterTest, ListReadAgainWithoutAnAnswerStays) {
    printer->SetPrinter("Kitchen");
    log->failList = "no answer";
    EXPECT_FALSE(printer->readPrintersAgain());
    EXPECT_EQ(printer->Printers().size(), 3u);
    EXPECT_EQ(printer->PrinterName(), "Kitchen");
    EXPECT_FALSE(printer->printerListError());
}

// Every call to the spooler goes through the wait the window sets, so that
// no call can block the window without it.
TEST_F(PrinterTest, EveryCallToTheSpoolerGoesThroughTheWait) {
    printer->Printers();
    int waits = 0;
    printer->setSpoolerWait([&](const std::function<void()>& call) {
        ++waits;
        call();
    });
    const std::size_t opens = log->opened.size();
    printer->SetPrinter("Office");
    EXPECT_EQ(log->opened.size(), opens + 1);
    EXPECT_EQ(waits, 1);
    print(std::string(Printer::kBufferSize, 'y'));  // start, one write, finish
    EXPECT_EQ(waits, 4);
    log->failList = "no answer";
    Printer unread(std::make_unique<testing::FakeSpooler>(log));
    unread.setSpoolerWait([&](const std::function<void()>& call) {
        ++waits;
        call();
    });
    EXPECT_TRUE(unread.Printers().empty());
    log->failList.reset();
    EXPECT_TRUE(unread.retryPrinters());
    EXPECT_EQ(waits, 4 + 3);  // two lists and the opening of the first printer
}

// A wait's failure reaches the caller as the spooler's own would.
TEST_F(PrinterTest, FailureInsideTheWaitIsTheJobsFailure) {
    printer->setSpoolerWait([](const std::function<void()>& call) { call(); });
    log->failFinish = "refused";
    EXPECT_THROW(print("x"), SpoolerError);
    EXPECT_EQ(printer->documents(), 1);
    EXPECT_FALSE(printer->Printing());
}

// The list read ahead, while the window is built: the same list and
// selection as a first use reads, on a thread of its own, outside the
// window's wait, and read once.
class ListThread : public testing::FakeSpooler {
  public:
    ListThread(std::shared_ptr<testing::SpoolerLog> log, std::thread::id& reader)
        : FakeSpooler(std::move(log)), reader_(reader) {}
    std::vector<std::string> listPrinters() override {
        reader_ = std::this_thread::get_id();
        return FakeSpooler::listPrinters();
    }

  private:
    std::thread::id& reader_;
};

TEST_F(PrinterTest, ListReadAheadIsTheFirstUsesList) {
    std::thread::id reader;
    Printer ahead(std::make_unique<ListThread>(log, reader));
    ahead.readPrintersAhead();
    int waits = 0;
    ahead.setSpoolerWait([&](const std::function<void()>& call) {
        ++waits;
        call();
    });
    EXPECT_EQ(ahead.Printers(), log->printers);
    EXPECT_EQ(ahead.PrinterName(), "Default Label");
    EXPECT_EQ(log->openPrinter, "Default Label");
    EXPECT_NE(reader, std::this_thread::get_id());
    EXPECT_EQ(waits, 0);
    ahead.readPrintersAhead();
    ahead.Printers();
    EXPECT_EQ(log->listCalls, 1);
}

TEST_F(PrinterTest, ListReadAheadThatFailsKeepsItsReasonAndIsReadAgain) {
    log->failList = "no answer";
    Printer ahead(std::make_unique<testing::FakeSpooler>(log));
    ahead.readPrintersAhead();
    EXPECT_TRUE(ahead.Printers().empty());
    EXPECT_EQ(ahead.printerListError(), log->failList);
    log->failList.reset();
    EXPECT_TRUE(ahead.retryPrinters());
    EXPECT_EQ(ahead.PrinterName(), "Default Label");
}

// Printing right away waits for the list rather than finding none.
TEST_F(PrinterTest, PrintingRightAfterTheReadAheadPrintsOnTheFirstPrinter) {
    Printer ahead(std::make_unique<testing::FakeSpooler>(log));
    ahead.RawMode = true;
    ahead.readPrintersAhead();
    ahead.BeginDoc();
    std::size_t written = 0;
    ahead.Write("x", 1, written);
    ahead.EndDoc();
    EXPECT_EQ(log->jobs, std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace kalvor
