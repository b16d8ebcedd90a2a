// What the picture form costs beside the printers' own commands: composing
// a 999-label repeat job (every text full, centred, EAN 13) and a
// 10,000-row product list (one label a product, each its own picture), for
// ESC/POS on 80 mm paper and TSPL on 50 x 30 mm labels, as text commands and
// as pictures. The 999 identical labels are to compose in under 50 ms as
// pictures: one is drawn, its bytes repeated. Each benchmark reports the
// job's size and its bytes per label.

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

constexpr int kRepeat = 999;
constexpr int kRows = 10'000;
const std::string kText35 = "KALVOR PRODUK 35 CHARACTERS 0123456";

LabelRun repeatRun() {
    LabelRun run;
    run.count = kRepeat;
    run.code = "8995232700427";
    run.barcode = {"ean13", 80, 2};
    run.spacing = 1;
    run.titles = {kText35, kText35};
    run.notes = {kText35, kText35, kText35};
    run.centred = true;
    return run;
}

PrinterProfile profile(PrinterLanguage language, bool picture) {
    PrinterProfile p = defaultProfile(80);
    p.language = language;
    p.pictureForm = picture;
    if (language == PrinterLanguage::Tspl) {
        p.stock = {StockKind::Gap, 50, 30, 2, 1, 0, 0};
    }
    return p;
}

void report(benchmark::State& state, std::size_t bytes, int labels) {
    state.counters["job_bytes"] = static_cast<double>(bytes);
    state.counters["bytes_per_label"] = static_cast<double>(bytes) / labels;
}

void composeRepeat(benchmark::State& state, const PrinterProfile& p) {
    const LabelRun run = repeatRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string job = composedJob(run, p);
        bytes = job.size();
        benchmark::DoNotOptimize(job.data());
    }
    report(state, bytes, kRepeat);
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

struct ProductJob {
    MemoryFields page;
    std::vector<ProductRow> rows;

    ProductJob() {
        page.setText(field::edJudulUlang2, kText35);
        page.setText(field::edCatatanUlang2, kText35);
        page.setText(field::edtinggi, "80");
        page.setText(field::edLebar, "2");
        page.setText(field::edSpasi, "1");
        page.setChecked(menu::MenuRataTengah, true);
        std::string csv = "kode;nama;harga;jumlah;tipe\r\n";
        for (int row = 0; row < kRows; ++row) {
            csv += ean13(row) + ";PRODUK NOMOR " + std::to_string(100000 + row) + ";" +
                   std::to_string(1000 + row) + ";1;EAN 13\r\n";
        }
        rows = parseProductList(csv).rows;
    }
};

void composeList(benchmark::State& state, const PrinterProfile& p) {
    static const ProductJob job;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string composed = composedProductList(job.page, job.rows, p);
        bytes = composed.size();
        benchmark::DoNotOptimize(composed.data());
    }
    report(state, bytes, kRows);
}

template <typename Compose>
void add(const char* name, Compose compose, PrinterLanguage language, bool picture) {
    const PrinterProfile p = profile(language, picture);
    benchmark::RegisterBenchmark(name, [compose, p](benchmark::State& state) { compose(state, p); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace
}  // namespace kalvor::bench

int main(int argc, char** argv) {
    using namespace kalvor::bench;
    using kalvor::PrinterLanguage;
    benchmark::Initialize(&argc, argv);
    add("Repeat999EscPosText", composeRepeat, PrinterLanguage::EscPos, false);
    add("Repeat999EscPosPicture", composeRepeat, PrinterLanguage::EscPos, true);
    add("Repeat999TsplText", composeRepeat, PrinterLanguage::Tspl, false);
    add("Repeat999TsplPicture", composeRepeat, PrinterLanguage::Tspl, true);
    add("List10000EscPosText", composeList, PrinterLanguage::EscPos, false);
    add("List10000EscPosPicture", composeList, PrinterLanguage::EscPos, true);
    add("List10000TsplText", composeList, PrinterLanguage::Tspl, false);
    add("List10000TsplPicture", composeList, PrinterLanguage::Tspl, true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
