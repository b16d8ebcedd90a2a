// What a 10,000-row product list costs, one label each with every field
// full: reading the CSV, checking every row, composing the one job, and all
// of it with the job handed to a private CUPS raw queue (delivery to the
// printer stand-in waited for, untimed). Composing is measured for a printer
// of the default profile (ESC/POS) and for a TSPL printer of 33 x 15 mm
// labels three across: the TSPL job is to take at most twice as long.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/product_list.h"
#include "last_job_spooler.h"
#include "printing/check/product_check.h"
#include "printing/cups_spooler.h"
#include "printing/languages/profile_job.h"
#include "printing/printer.h"
#include "printing/product_job.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"

namespace kalvor::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kRows = 10'000;
constexpr const char* kQueue = "Bench";

// Every text at its 35 characters: the page's second title and notes, the
// row's name; a price, a count of 1 and a symbology in every row.
MemoryFields fullPage() {
    MemoryFields page;
    const std::string text35 = "KALVOR PRODUK 35 CHARACTERS 0123456";
    for (std::string_view name :
         {field::edJudulUlang2, field::edCatatanUlang2, field::edCatatanUlang3}) {
        page.setText(name, text35);
    }
    page.setText(field::edtinggi, "80");
    page.setText(field::edLebar, "2");
    page.setText(field::edSpasi, "1");
    page.setChecked(menu::MenuRataTengah, true);
    return page;
}

// EAN 13 codes with their check digits, different in every row.
std::string ean13(int row) {
    std::string digits = "899" + std::to_string(100000000 + row);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string listBytes() {
    std::string csv = "\xEF\xBB\xBFkode;nama;harga;jumlah;tipe\r\n";
    for (int row = 0; row < kRows; ++row) {
        csv += ean13(row) + ";\"PRODUK NOMOR " + std::to_string(100000 + row) +
               " NAMA PANJANG SEKALI\";" + std::to_string(1000 + row) + ";1;EAN 13\r\n";
    }
    return csv;
}

struct Prepared {
    std::string csv = listBytes();
    MemoryFields page = fullPage();
    ProductList list = parseProductList(csv);
};

void readList(benchmark::State& state, Prepared& prepared) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseProductList(prepared.csv));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(prepared.csv.size()));
}

void checkRows(benchmark::State& state, Prepared& prepared) {
    for (auto _ : state) {
        const auto checked = check::checkProductList(prepared.list.rows, prepared.page);
        if (checked.back().leftOut()) {
            state.SkipWithError(("a row has a problem: " + checked.back().problem).c_str());
            break;
        }
    }
}

void composeJob(benchmark::State& state, Prepared& prepared) {
    auto spooler = std::make_unique<LastJobSpooler>();
    const LastJobSpooler* last = spooler.get();
    Printer printer(std::move(spooler));
    for (auto _ : state) {
        printProductList(prepared.page, prepared.list.rows, printer);
    }
    state.counters["job_bytes"] = static_cast<double>(last->lastJob().size());
}

PrinterProfile tsplThreeAcross() {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = kStockPresets.front().stock;  // 33 x 15 mm, 3 across
    return profile;
}

// The job for a printer's profile, in memory: what both languages share.
void composeForProfile(benchmark::State& state, Prepared& prepared, const PrinterProfile& profile) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string job = composedProductList(prepared.page, prepared.list.rows, profile);
        bytes = job.size();
        benchmark::DoNotOptimize(job.data());
    }
    state.counters["job_bytes"] = static_cast<double>(bytes);
}

void composeEscPos(benchmark::State& state, Prepared& prepared) {
    composeForProfile(state, prepared, defaultProfile(80));
}

void composeTsplThreeAcross(benchmark::State& state, Prepared& prepared) {
    composeForProfile(state, prepared, tsplThreeAcross());
}

std::size_t jobSize(Prepared& prepared) {
    auto spooler = std::make_unique<LastJobSpooler>();
    const LastJobSpooler* last = spooler.get();
    Printer printer(std::move(spooler));
    printProductList(prepared.page, prepared.list.rows, printer);
    return last->lastJob().size();
}

// Read, check, choose the rows and print through CupsSpooler, as the
// command line does.
void wholeListThroughCups(benchmark::State& state, Prepared& prepared) {
    testing::PrivateCups cups;
    testing::CaptureListener stand_in;
    cups.addRawQueue(kQueue, stand_in.port());
    Printer printer(std::make_unique<CupsSpooler>());
    printer.SetPrinter(kQueue);
    const std::size_t size = jobSize(prepared);
    for (auto _ : state) {
        const ProductList list = parseProductList(prepared.csv);
        std::vector<ProductRow> chosen;
        for (const auto& product : check::checkProductList(list.rows, prepared.page)) {
            if (!product.leftOut()) {
                chosen.push_back(product.row);
            }
        }
        printProductList(prepared.page, chosen, printer);
        state.PauseTiming();
        if (stand_in.take(size, 60s).size() != size) {
            state.SkipWithError("the job did not arrive whole");
        }
        state.ResumeTiming();
    }
    state.counters["job_bytes"] = static_cast<double>(size);
}

template <typename Run>
void add(const char* name, Run run, Prepared& prepared) {
    benchmark::RegisterBenchmark(
        name, [run, &prepared](benchmark::State& state) { run(state, prepared); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace
}  // namespace kalvor::bench

int main(int argc, char** argv) {
    using namespace kalvor::bench;
    benchmark::Initialize(&argc, argv);
    Prepared prepared;
    add("Read10000RowList", readList, prepared);
    add("Check10000Rows", checkRows, prepared);
    add("Compose10000LabelJob", composeJob, prepared);
    add("Compose10000LabelsEscPosProfile", composeEscPos, prepared);
    add("Compose10000LabelsTspl3Across", composeTsplThreeAcross, prepared);
    if (kalvor::testing::PrivateCups::installed()) {
        add("ReadCheckComposeSubmitThroughCups", wholeListThroughCups, prepared);
    } else {
        std::fprintf(stderr, "CUPS is not installed: submission is not measured\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
