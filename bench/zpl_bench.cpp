// What ZPL costs beside ESC/POS: composing a 999-label Ulang job (every text
// at 35 characters, centred, EAN 13) and a 10,000-row product list (one
// label a row, every field full), for the default ESC/POS profile, a ZPL
// printer of 58 x 40 mm labels and one of 33 x 15 mm labels three across.
// Each reports the job's bytes and its bytes per label.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/product_list.h"
#include "printing/label_run.h"
#include "printing/languages/profile_job.h"

namespace kalvor::bench {
namespace {

// Times composing print jobs for a 999-label Ulang page and for a 10,000-row product list, each
// against three printer profiles. For each job it reports the size in bytes and the bytes per
// label. fullPage fills every text with the 35-character kText35, so the sizes reflect full
// fields. Pages, runs and rows are built before the timed loop, so only the composing is measured.
// main builds the profiles and pairs each one with both jobs through add.
constexpr int kUlangLabels = 999;
constexpr int kRows = 10'000;
// This string is exactly 35 characters long, the width every Ulang text is filled to.
const std::string kText35 = "KALVOR PRODUK 35 CHARACTERS 0123456";

// The count sets how many labels the Ulang run asks for. The Ulang page is shown and centring is
// checked before shownRun reads the page.
MemoryFields fullPage(const std::string& count) {
    MemoryFields page;
    for (std::string_view name : {field::edJudulUlang, field::edJudulUlang2, field::edCatatanUlang1,
                                  field::edCatatanUlang2, field::edCatatanUlang3}) {
        page.setText(name, kText35);
    }
    page.setText(field::edkode, "8995232700427");
    page.setText(field::edjml, count);
    page.setText(field::edtinggi, "80");
    page.setText(field::edLebar, "2");
    page.setText(field::edSpasi, "1");
    page.showPage(Page::Ulang);
    page.setChecked(menu::MenuRataTengah, true);
    return page;
}

// EAN 13 codes with their check digits, different in every row.
std::string ean13(int row) {
    // Weights 1 and 3 alternate from the left. For row 1, 899100000001 sums to 50, so the check
    // digit is 0 and the code is 8991000000010.
    std::string digits = "899" + std::to_string(100000000 + row);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The rows pass through parseProductList from CSV text. Every row asks for one label, which is why
// report divides by kRows.
std::vector<ProductRow> productRows() {
    std::string csv = "kode;nama;harga;jumlah;tipe\r\n";
    for (int row = 0; row < kRows; ++row) {
        csv += ean13(row) + ";\"PRODUK NOMOR " + std::to_string(100000 + row) +
               " NAMA PANJANG SEKALI\";" + std::to_string(1000 + row) + ";1;EAN 13\r\n";
    }
    return parseProductList(csv).rows;
}

PrinterProfile zpl(LabelStock stock) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Zpl;
    profile.stock = stock;
    return profile;
}

void report(benchmark::State& state, std::size_t bytes, int labels) {
    state.counters["job_bytes"] = static_cast<double>(bytes);
    // This divides the job's size by the labels it prints; for example, a 999-label job of 99,900
    // bytes reports 100.
    state.counters["bytes_per_label"] = static_cast<double>(bytes) / labels;
}

void ulangJob(benchmark::State& state, const PrinterProfile& profile) {
    const MemoryFields page = fullPage(std::to_string(kUlangLabels));
    const LabelRun run = shownRun(page, Page::Ulang);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string job = composedJob(run, profile);
        bytes = job.size();
        benchmark::DoNotOptimize(job.data());
    }
    report(state, bytes, kUlangLabels);
}

void productList(benchmark::State& state, const PrinterProfile& profile) {
    const MemoryFields page = fullPage("1");
    const std::vector<ProductRow> rows = productRows();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string job = composedProductList(page, rows, profile);
        bytes = job.size();
        benchmark::DoNotOptimize(job.data());
    }
    report(state, bytes, kRows);
}

template <typename Run>
void add(const std::string& name, Run run, const PrinterProfile& profile) {
    // The profile is copied into the lambda, so the registered benchmark does not depend on main's
    // locals.
    benchmark::RegisterBenchmark(name.c_str(),
                                 [run, profile](benchmark::State& state) { run(state, profile); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace
}  // namespace kalvor::bench

int main(int argc, char** argv) {
    using namespace kalvor;
    using namespace kalvor::bench;
    benchmark::Initialize(&argc, argv);
    const PrinterProfile escpos = defaultProfile(80);
    const PrinterProfile zpl58x40 = zpl(kStockPresets[4].stock);
    const PrinterProfile zpl33x15x3 = zpl(kStockPresets[0].stock);
    add("Ulang999EscPos", ulangJob, escpos);
    add("Ulang999Zpl58x40", ulangJob, zpl58x40);
    add("Ulang999Zpl33x15x3", ulangJob, zpl33x15x3);
    add("List10000EscPos", productList, escpos);
    add("List10000Zpl58x40", productList, zpl58x40);
    add("List10000Zpl33x15x3", productList, zpl33x15x3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
