// The Windows spooler's failures that need no printer. Jobs on real queues
// are tested end to end (wine_raw_job_test.cpp).
#include "printing/win_spooler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "printing/printer.h"
#include "printing/win_printer_list_api.h"
#include "printing/win_text.h"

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
    EXPECT_NE(text.find("Printer \"" + name + "\" tidak dapat dibuka: "), std::string::npos)
        << text;
    EXPECT_NE(text.find("(error 1801)"), std::string::npos) << text;
}

TEST(WinSpooler, NameThatIsNotUtf8IsASpoolerError) {
    WinSpooler spooler;
    EXPECT_EQ(failure([&] { spooler.openPrinter("Dapur \xDC"); }),
              "Nama printer bukan teks UTF-8 yang sah.");
}

TEST(WinSpooler, JobStepsNeedAnOpenPrinter) {
    WinSpooler spooler;
    EXPECT_EQ(failure([&] { spooler.startJob("Kalvor"); }), "Tidak ada printer yang terbuka.");
    EXPECT_EQ(failure([&] { spooler.writeJob("bytes"); }), "Tidak ada printer yang terbuka.");
    EXPECT_EQ(failure([&] { spooler.finishJob(); }), "Tidak ada printer yang terbuka.");
}

TEST(WinSpooler, ClosingAndAbortingWithNothingOpenAreHarmless) {
    WinSpooler spooler;
    spooler.abortJob();
    spooler.closePrinter();
    spooler.closePrinter();
    EXPECT_EQ(failure([&] { spooler.startJob("Kalvor"); }), "Tidak ada printer yang terbuka.");
}

// Stand-ins for the spooler's list calls, as a stopped Print Spooler
// service answers them, and as a spooler with no printers does.
BOOL WINAPI enumPrintersUnavailable(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD needed,
                                    LPDWORD count) {
    *needed = 0;
    *count = 0;
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return FALSE;
}

BOOL WINAPI enumNoPrinters(DWORD, LPWSTR, DWORD, LPBYTE, DWORD, LPDWORD needed, LPDWORD count) {
    *needed = 0;
    *count = 0;
    return TRUE;
}

BOOL WINAPI defaultPrinterUnavailable(LPWSTR, LPDWORD) {
    SetLastError(RPC_S_SERVER_UNAVAILABLE);
    return FALSE;
}

BOOL WINAPI noDefaultPrinter(LPWSTR, LPDWORD) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
}

// The list fails until the spooler is "started" again.
bool spoolerRunning = false;
BOOL WINAPI enumPrintersOnceRunning(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer,
                                    DWORD size, LPDWORD needed, LPDWORD count) {
    return spoolerRunning
               ? enumNoPrinters(flags, name, level, buffer, size, needed, count)
               : enumPrintersUnavailable(flags, name, level, buffer, size, needed, count);
}

struct ListCase {
    const char* name;
    WinPrinterListApi api;
    std::string reason;  // what the first print says; the list is empty in every case
};

class WinPrinterList : public ::testing::TestWithParam<ListCase> {};

TEST_P(WinPrinterList, UnreadableListIsEmptyAndPrintingSaysWhy) {
    Printer printer(std::make_unique<WinSpooler>(GetParam().api));
    EXPECT_TRUE(printer.Printers().empty());
    EXPECT_EQ(printer.PrinterIndex(), -1);
    printer.RawMode = true;
    try {
        printer.BeginDoc();
        ADD_FAILURE() << "a document started";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().reason);
    }
    EXPECT_FALSE(printer.Printing());
}

const std::string kUnavailable = systemErrorText(RPC_S_SERVER_UNAVAILABLE);

INSTANTIATE_TEST_SUITE_P(
    Spooler, WinPrinterList,
    ::testing::Values(ListCase{"EnumPrintersFails",
                               {&enumPrintersUnavailable, &noDefaultPrinter},
                               "Daftar printer tidak dapat dibaca: " + kUnavailable},
                      ListCase{
                          "DefaultPrinterFails",
                          {&enumNoPrinters, &defaultPrinterUnavailable},
                          "Daftar printer tidak dapat dibaca: printer bawaan tidak diketahui: " +
                              kUnavailable},
                      ListCase{"NoDefaultAndNoPrintersIsAnEmptyList",
                               {&enumNoPrinters, &noDefaultPrinter},
                               "Tidak ada printer yang terpasang."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WinSpooler, ListIsReadAgainOnceTheSpoolerRuns) {
    spoolerRunning = false;
    Printer printer(std::make_unique<WinSpooler>(
        WinPrinterListApi{&enumPrintersOnceRunning, &noDefaultPrinter}));
    EXPECT_TRUE(printer.Printers().empty());
    ASSERT_TRUE(printer.printerListError().has_value());
    EXPECT_EQ(*printer.printerListError(), kUnavailable);
    EXPECT_FALSE(printer.retryPrinters());
    spoolerRunning = true;
    EXPECT_TRUE(printer.retryPrinters());
    EXPECT_FALSE(printer.printerListError().has_value());
}

}  // namespace
}  // namespace kalvor
