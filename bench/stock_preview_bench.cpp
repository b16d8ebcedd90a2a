// What the whole-job window costs for a long TSPL job: reading 10,000 rows
// of three labels across (each with two texts and an EAN 13 of its own),
// and painting a screenful of the stock from the middle; beside them, the
// ESC/POS reader on a job of the same 30,000 labels, and the ZPL reader on
// the same rows as ZPL formats. Offscreen platform.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <limits>
#include <string>

#include "printing/escpos_labels.h"
#include "printing/label_run.h"
#include "printing/preview/escpos_reader.h"
#include "printing/preview/paper_painter.h"
#include "printing/preview/tspl_printer_model.h"
#include "printing/preview/tspl_reader.h"
#include "printing/preview/zpl_reader.h"

namespace kalvor::bench {
namespace {

constexpr int kRows = 10'000;
constexpr int kScreenful = 900;
// The whole-job window reads the job however long it is.
constexpr int kRowsAll = std::numeric_limits<int>::max();
constexpr int kLengthAll = std::numeric_limits<int>::max();

PrinterProfile threeAcross() {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = {StockKind::Gap, 33, 15, 2, 3, 2, 0};
    return profile;
}

// Twelve digits counting up from `number`, as a numbered run prints them.
std::string code(int number) {
    return std::to_string(899523000000LL + number);
}

std::string tsplJob() {
    std::string job = "SIZE 103 mm,15 mm\r\nGAP 2 mm,0\r\nDIRECTION 1\r\nREFERENCE 0,0\r\n";
    for (int row = 0; row < kRows; ++row) {
        job += "CLS\r\n";
        for (int column = 0; column < 3; ++column) {
            const std::string x = std::to_string(24 + column * 280);
            job += "TEXT " + x + ",2,\"2\",0,1,1,\"TOKO KALVOR\"\r\n";
            job +=
                "BARCODE " + x + ",24,\"EAN13\",50,2,0,2,2,\"" + code(row * 3 + column) + "\"\r\n";
        }
        job += "PRINT 1\r\n";
    }
    return job;
}

// The same rows as the ZPL writer writes them: a format each.
std::string zplJob() {
    std::string job;
    for (int row = 0; row < kRows; ++row) {
        job += "^XA^CI28^PW823^LL120^LH0,0^MNY\n";
        for (int column = 0; column < 3; ++column) {
            const std::string x = std::to_string(24 + column * 280);
            job += "^FO" + x + ",2^A0N,16,12^FH^FDTOKO KALVOR^FS\n";
            job += "^FO" + x + ",24^BY2^BEN,50,Y,N^FD" + code(row * 3 + column) + "^FS\n";
        }
        job += "^PQ1\n^XZ\n";
    }
    return job;
}

std::string escposJob() {
    LabelRun run;
    run.count = 3 * kRows;
    run.code = "8995232700427";
    run.barcode = barcodeSettings("ean13", "50", "2");
    run.titles = {"TOKO KALVOR"};
    return composedJob(run);
}

void readTspl(benchmark::State& state) {
    const std::string job = tsplJob();
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview::readTsplJob(job, threeAcross(), kRowsAll, kLengthAll));
    }
    const preview::TsplJob read = preview::readTsplJob(job, threeAcross(), kRowsAll, kLengthAll);
    state.counters["labels"] = static_cast<double>(read.printed.labels.size());
    state.counters["barcodes"] = static_cast<double>(read.printed.bars.size());
}

void readZpl(benchmark::State& state) {
    PrinterProfile profile = threeAcross();
    profile.language = PrinterLanguage::Zpl;
    const std::string job = zplJob();
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview::readZplJob(job, profile, kRowsAll, kLengthAll));
    }
    const preview::ZplJob read = preview::readZplJob(job, profile, kRowsAll, kLengthAll);
    state.counters["labels"] = static_cast<double>(read.printed.labels.size());
    state.counters["barcodes"] = static_cast<double>(read.printed.bars.size());
}

void paintScreenful(benchmark::State& state) {
    const preview::TsplJob job =
        preview::readTsplJob(tsplJob(), threeAcross(), kRowsAll, kLengthAll);
    const preview::Paper paper = preview::stockPaper(job.stockWidth);
    const int top = job.printed.length / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview::paintPaperPart(job.printed, paper, top, kScreenful));
    }
}

void readEscPos(benchmark::State& state) {
    const std::string job = escposJob();
    for (auto _ : state) {
        benchmark::DoNotOptimize(preview::readJob(job, kLengthAll));
    }
    state.counters["barcodes"] = static_cast<double>(preview::readJob(job, kLengthAll).bars.size());
    state.counters["bytes"] = static_cast<double>(job.size());
}

}  // namespace
}  // namespace kalvor::bench

int main(int argc, char** argv) {
    using namespace kalvor::bench;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("ReadTspl10000Rows3Across", readTspl)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadZpl10000Rows3Across", readZpl)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PaintStockScreenful", paintScreenful)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadEscPos30000Labels", readEscPos)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
