// What a 10,000-row product list costs as an .xlsx (and an .ods) workbook
// beside the same list as CSV: the file read, each row checked and the one
// job composed, as the command line does it. The workbook is written as
// spreadsheet programs write one: codes and prices as numbers, names and
// symbologies as shared strings (inline in .ods). The last lines say how
// many times the CSV's cost each workbook takes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "last_job_spooler.h"
#include "printing/check/product_check.h"
#include "printing/printer.h"
#include "printing/product_job.h"
#include "spreadsheet/product_list_file.h"
#include "tests/spreadsheet/workbook_files.h"

namespace kalvor::bench {
namespace {

// Times reading a 10,000-row product list from CSV, .xlsx and .ods files, both on its own and
// together with checking every row and composing the print job. It then prints each workbook's
// time as a multiple of the CSV's. The three files hold the same codes, names and prices. They are
// generated in memory and written once by Files into a temporary folder that lasts the whole run,
// and each iteration reads its file afresh. RatioReporter records every run's time as the console
// report goes by, so the ratios can only be printed once RunSpecifiedBenchmarks has returned.
constexpr int kRows = 10'000;

// One page serves every format, so the three lists are checked and composed against the same
// settings. Only these three fields are set.
MemoryFields benchPage() {
    MemoryFields page;
    page.setText(field::edtinggi, "80");
    page.setText(field::edLebar, "2");
    page.setText(field::edSpasi, "1");
    return page;
}

// Twelve digits are 899 followed by the row plus 100000000, then a check digit from weights 1 and
// 3 alternating from the left. For row 0, 899100000000 sums to 8 + 27 + 9 + 3 = 47, so the check
// digit is (10 - 7) % 10 = 3, giving 8991000000003.
std::string ean13(int row) {
    std::string digits = "899" + std::to_string(100000000 + row);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string name(int row) {
    return "PRODUK NOMOR " + std::to_string(100000 + row) + " NAMA PANJANG SEKALI";
}

// The list is semicolon-separated with CRLF line ends and starts with a UTF-8 byte order mark.
// Names are quoted, prices count up from 1000, and each row asks for one EAN 13 label.
std::string csvBytes() {
    std::string csv = "\xEF\xBB\xBFkode;nama;harga;jumlah;tipe\r\n";
    for (int row = 0; row < kRows; ++row) {
        csv +=
            ean13(row) + ";\"" + name(row) + "\";" + std::to_string(1000 + row) + ";1;EAN 13\r\n";
    }
    return csv;
}

// Shared strings 0 to 4 are the header and 5 is the symbology every row points at. Each row's name
// is appended after them, so row r's name sits at index 6 + r.
std::string xlsxBytes() {
    std::vector<std::string> strings = {"<t>kode</t>",   "<t>nama</t>", "<t>harga</t>",
                                        "<t>jumlah</t>", "<t>tipe</t>", "<t>EAN 13</t>"};
    std::string rows =
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c>"
        "<c r=\"E1\" t=\"s\"><v>4</v></c></row>";
    // Sheet rows start at 2 because row 1 is the header. Codes and counts carry no t attribute, so
    // they are stored as numbers, and prices take style 1.
    for (int row = 0; row < kRows; ++row) {
        const std::string line = std::to_string(row + 2);
        strings.push_back("<t>" + name(row) + "</t>");
        rows += "<row r=\"" + line + "\" spans=\"1:5\"><c r=\"A" + line + "\"><v>" + ean13(row) +
                "</v></c><c r=\"B" + line + "\" t=\"s\"><v>" + std::to_string(strings.size() - 1) +
                "</v></c><c r=\"C" + line + "\" s=\"1\"><v>" + std::to_string(1000 + row) +
                "</v></c><c r=\"D" + line + "\"><v>1</v></c><c r=\"E" + line +
                "\" t=\"s\"><v>5</v></c></row>";
    }
    // Style 1 is the second cellXfs entry, which applies custom number format 164, an amount
    // prefixed with Rp and grouped in thousands.
    const std::string styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"&quot;Rp&quot;#,##0\"/>"
        "</numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>";
    return testing::zipBytes(
        testing::xlsxMembers({{"Produk", rows + "</sheetData>"}}, strings, styles));
}

std::string odsCell(const std::string& text) {
    return "<table:table-cell office:value-type=\"string\"><text:p>" + text +
           "</text:p></table:table-cell>";
}

std::string odsNumber(const std::string& value) {
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\"><text:p>" +
           value + "</text:p></table:table-cell>";
}

std::string odsBytes() {
    std::string table = "<table:table table:name=\"Produk\"><table:table-row>" + odsCell("kode") +
                        odsCell("nama") + odsCell("harga") + odsCell("jumlah") + odsCell("tipe") +
                        "</table:table-row>";
    for (int row = 0; row < kRows; ++row) {
        table += "<table:table-row>" + odsNumber(ean13(row)) + odsCell(name(row)) +
                 odsNumber(std::to_string(1000 + row)) + odsNumber("1") + odsCell("EAN 13") +
                 "</table:table-row>";
    }
    // One last row, repeated 1,038,575 times with 1,024 empty cells, covers the rest of the sheet.
    // Together with the header and the 10,000 rows the sheet reaches 1,048,576 rows, yet the file
    // holds only the repeat attributes.
    table +=
        "<table:table-row table:number-rows-repeated=\"1038575\"><table:table-cell "
        "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>";
    return testing::zipBytes(testing::odsMembers(table));
}

// The files, written once into a folder of their own.
class Files {
  public:
    // The folder has a fixed name under the system's temporary directory and is created if it is
    // missing. It is removed again with the object. Binary mode writes the CSV's CRLF ends and
    // byte order mark unchanged.
    Files() : folder_(std::filesystem::temp_directory_path() / "kalvor-workbook-bench") {
        std::filesystem::create_directories(folder_);
        for (const auto& [file, bytes] : {std::pair{"produk.csv", csvBytes()},
                                          {"produk.xlsx", xlsxBytes()},
                                          {"produk.ods", odsBytes()}}) {
            std::ofstream(folder_ / file, std::ios::binary) << bytes;
        }
    }
    ~Files() { std::filesystem::remove_all(folder_); }
    std::filesystem::path operator/(const char* name) const { return folder_ / name; }

  private:
    std::filesystem::path folder_;
};

// Read, check, choose the rows and compose the job, as --print-list does.
void readCheckCompose(benchmark::State& state, const std::filesystem::path& file) {
    // The page and printer are built outside the timed loop. The spooler's pointer is taken before
    // the move so that the last composed job can still be read afterwards.
    const MemoryFields page = benchPage();
    auto spooler = std::make_unique<LastJobSpooler>();
    const LastJobSpooler* last = spooler.get();
    Printer printer(std::move(spooler));
    for (auto _ : state) {
        const ProductList list = ProductListFile(file).firstList().second;
        std::vector<ProductRow> chosen;
        for (const auto& product : check::checkProductList(list.rows, page)) {
            // Rows the check leaves out are dropped, as the print path does. If any row of this
            // generated list is dropped, the benchmark stops with an error rather than timing a
            // shorter job.
            if (!product.leftOut()) {
                chosen.push_back(product.row);
            }
        }
        if (chosen.size() != kRows) {
            state.SkipWithError("a row was left out");
            break;
        }
        printProductList(page, chosen, printer);
    }
    state.counters["job_bytes"] = static_cast<double>(last->lastJob().size());
}

void readOnly(benchmark::State& state, const std::filesystem::path& file) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProductListFile(file).firstList());
    }
}

// Keeps each run's time so that the ratios can be said at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Each run's adjusted real time is kept under its name cut at the first slash, so
    // XlsxRead10000Rows/real_time is stored as XlsxRead10000Rows. A later run with the same cut
    // name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            seconds_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
    }

    // A pair is skipped when either of its benchmarks did not run, for example when a filter
    // leaves it out. Both times share the millisecond unit, so the ratio has no unit.
    void sayRatios() const {
        for (const char* kind : {"Xlsx", "Ods"}) {
            for (const char* step : {"ReadCheckCompose", "Read"}) {
                const auto workbook = seconds_.find(std::string(kind) + step + "10000Rows");
                const auto csv = seconds_.find(std::string("Csv") + step + "10000Rows");
                if (workbook != seconds_.end() && csv != seconds_.end()) {
                    std::printf("%s%s10000Rows / Csv: %.2fx\n", kind, step,
                                workbook->second / csv->second);
                }
            }
        }
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace kalvor::bench

int main(int argc, char** argv) {
    using namespace kalvor::bench;
    benchmark::Initialize(&argc, argv);
    // Files is built after Initialize has parsed the flags and lives until main returns, so the
    // files exist through every run.
    const Files files;
    // Real time is used so that the times the ratios divide are wall-clock times.
    const auto add = [](const char* name, auto run, std::filesystem::path file) {
        benchmark::RegisterBenchmark(name,
                                     [run, file](benchmark::State& state) { run(state, file); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    };
    add("CsvReadCheckCompose10000Rows", readCheckCompose, files / "produk.csv");
    add("XlsxReadCheckCompose10000Rows", readCheckCompose, files / "produk.xlsx");
    add("OdsReadCheckCompose10000Rows", readCheckCompose, files / "produk.ods");
    add("CsvRead10000Rows", readOnly, files / "produk.csv");
    add("XlsxRead10000Rows", readOnly, files / "produk.xlsx");
    add("OdsRead10000Rows", readOnly, files / "produk.ods");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.sayRatios();
    benchmark::Shutdown();
    return 0;
}
