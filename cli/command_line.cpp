#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "console_output.h"
#include "definition/control_characters.h"
#include "definition/definition_file.h"
#include "definition/definition_store.h"
#include "definition/file_problem.h"
#include "definition/memory_fields.h"
#include "definition/product_columns.h"
#include "definition/product_list.h"
#include "definition/quoted_text.h"
#include "parser_translation.h"
#include "printing/check/product_check.h"
#include "printing/check/unreadable_run.h"
#include "printing/escpos_labels.h"
#include "printing/number_text.h"
#include "printing/print_job.h"
#include "printing/printer.h"
#include "printing/product_job.h"
#include "printing/spooler_reasons.h"
#include "printing/system_spooler.h"
#include "settings/column_setting.h"
#include "settings/job_file.h"
#include "settings/paper_setting.h"
#include "settings/qt_text.h"
#include "settings/set_up_folder.h"
#include "spreadsheet/product_list_file.h"

namespace kalvor {

namespace {

// What a script is told, as the manual page says.
enum ExitCode : int {
    kAllPrinted = 0,
    kRowsSkipped = 1,
    kNothingPrinted = 2,
    kJobHeld = 3,      // prints once its queue runs again: not to be printed again
    kFateUnknown = 4,  // may have printed: the printer is to be looked at first
};

// A failure that ends the command; its text goes to standard error.
class CommandFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the program echoes holds outside text (printer and file names, a
// list's values, the spooler's reasons): its control characters are shown
// escaped, never sent to the terminal to obey.
void say(std::string_view text) {
    std::cerr << "kalvor: " << escapedControls(text) << '\n';
}

void tell(std::string_view line) {
    std::cout << escapedControls(line) << '\n';
}

// Text of several lines, each told on its own.
void tellLines(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        tell(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// What the definition store would show in a message box, on standard error.
class ErrorStreamMessages : public UserMessages {
  public:
    void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) override {
        say(std::string(caption) + ": " + std::string(text));
        failed_ = failed_ || icon == MessageIcon::Error;
    }
    bool failed() const { return failed_; }

  private:
    bool failed_ = false;
};

// The version, and where this build keeps its set-ups.
std::string versionText() {
    const std::u8string folder = setUpFolder(builtLayout()).u8string();
    return "Kalvor Produk " KALVOR_VERSION " (data definisi: " +
           std::string(layoutName(builtLayout())) + ", " +
           std::string(folder.begin(), folder.end()) + ")";
}

struct Options {
    QCommandLineOption printList{"print-list",
                                 "Cetak daftar produk (CSV, .xlsx atau .ods) dengan nilai "
                                 "halaman Ulang dari defcfg.str; baris bermasalah dilewati.",
                                 "FILE"};
    QCommandLineOption sheet{"sheet",
                             "Dengan --print-list: lembar buku kerja yang dicetak (bawaan: "
                             "lembar pertama yang punya kolom kode).",
                             "NAMA"};
    QCommandLineOption print{"print", "Cetak satu file definisi seperti Cetak di jendela.",
                             "FILE.str"};
    QCommandLineOption mode{"mode",
                            "Halaman yang dicetak dengan --print: ulang (bawaan) atau urut.",
                            "ulang|urut", "ulang"};
    QCommandLineOption printer{"printer",
                               "Printer tujuan; huruf besar/kecil diabaikan, \"*\" printer "
                               "bawaan.",
                               "NAMA"};
    QCommandLineOption listPrinters{"list-printers", "Daftar printer, printer bawaan pertama."};
    QCommandLineOption column{"column",
                              "Dengan --print-list: kolom berjudul JUDUL berisi kode, nama, "
                              "harga, jumlah atau tipe; boleh diulang. Judul yang dikenali "
                              "sendiri: " +
                                  toQString(acceptedHeadingsText()) + ".",
                              "JUDUL=PERAN"};
    QCommandLineOption output{"output",
                              "Tulis pekerjaan --print atau --print-list ke FILE, byte demi "
                              "byte seperti yang dikirim ke printer, tanpa menghubungi "
                              "layanan cetak.",
                              "FILE"};
};

// Where a job goes: the chosen printer, or a file in its place.
struct Destination {
    QString printer;
    std::optional<std::filesystem::path> file;
};

// The set-up that --print-list prints with: the default definition file of
// this build's set-up folder, created with the built-in values when it is
// missing, as the window does.
MemoryFields defaultSetUp() {
    MemoryFields fields;
    ErrorStreamMessages messages;
    DefinitionStore store(fields, messages, setUpFolder(builtLayout()));
    store.BukaData({});
    if (messages.failed()) {
        throw CommandFailure("file definisi bawaan tidak dapat dibaca");
    }
    return fields;
}

// The paper the window was last told the printer holds: the checks judge
// widths against it, as the window's do.
check::Paper chosenPaper() {
    return PaperSetting(setUpFolder(builtLayout()) / PaperSetting::kFileName).load();
}

MemoryFields definitionFile(const std::filesystem::path& file) {
    const std::string name = quotedPath(file);
    MemoryFields fields;
    try {
        readDefinitionFile(file, fields);
    } catch (const std::filesystem::filesystem_error& failure) {
        throw CommandFailure("file definisi " + name +
                             " tidak dapat dibaca: " + fileProblem(file, failure.code()));
    } catch (const std::ios_base::failure&) {
        throw CommandFailure("file definisi " + name + " tidak dapat dibaca: pembacaan gagal");
    }
    return fields;
}

// The job of a definition file, composed before any printer is used: a number
// that does not parse is named with its place in the file, and nothing is
// printed.
std::string composedBeforePrinting(const LabelRun& run, const std::filesystem::path& file) {
    try {
        return composedJob(run);
    } catch (const InvalidNumber& failure) {
        if (failure.field().empty()) {
            throw;
        }
        const std::u8string name = file.filename().u8string();
        std::string place = " (";
        place.append(name.begin(), name.end());
        place += ", baris " + std::to_string(definitionLine(failure.field())) + ")";
        throw CommandFailure(failure.what() + place);
    }
}

// The reason the spooler gave, where it could not list its printers.
void requirePrinterList(Printer& printer) {
    if (const auto& failure = printer.printerListError()) {
        throw CommandFailure("daftar printer tidak dapat dibaca: " + *failure);
    }
}

void choosePrinter(Printer& printer, const QString& name) {
    requirePrinterList(printer);
    if (printer.Printers().empty()) {
        throw CommandFailure("tidak ada printer");
    }
    if (name.isEmpty()) {
        return;
    }
    const std::string wanted = toUtf8(name);
    // Said here in the program's words: the printer object's own error is
    // the window's, in English.
    if (printer.indexOfPrinter(wanted) < 0) {
        throw CommandFailure("printer " + quotedName(wanted) + " tidak ada");
    }
    printer.SetPrinter(wanted);
}

int listPrinters(Printer& printer) {
    requirePrinterList(printer);
    for (const std::string& name : printer.Printers()) {
        tell(name);
    }
    return kAllPrinted;
}

// The line on a job handed over: `printed` and the printer when the spooler
// has it queued; otherwise `job` with its number, the printer and its fate,
// which also decides the exit code.
int reportJob(Printer& printer, const std::string& printed, const std::string& job,
              int queuedCode) {
    const FinishedJob& last = printer.lastJob();
    if (last.fate == JobFate::Queued) {
        tell(printed + printer.PrinterName());
        return queuedCode;
    }
    // Appended: GCC 12's optimiser warns (-Wrestrict) on " " + std::string.
    std::string line = job;
    if (last.id != 0) {
        line += ' ';
        line += std::to_string(last.id);
    }
    tell(line + " pada " + printer.PrinterName() + " " + jobFateText(last));
    return last.fate == JobFate::Held ? kJobHeld : kFateUnknown;
}

// A job written to a file names the file; one handed to the spooler the
// printer and what became of it.
int deliver(const std::string& job, const Destination& to, const std::string& run,
            const std::string& printed, const std::string& jobName, int code) {
    if (to.file) {
        writeJobFile(*to.file, job);
        tell(run + "ditulis ke " + quotedPath(*to.file));
        return code;
    }
    Printer printer(makeSystemSpooler());
    choosePrinter(printer, to.printer);
    printDocument(printer, job);
    return reportJob(printer, printed, jobName, code);
}

// The sheet --sheet names, else the first with a code column (a CSV file's
// list); its columns as the window was last told for these headings, or as
// the headings table reads them; then as --column says.
ProductList listWithColumns(const std::filesystem::path& file, const std::optional<QString>& sheet,
                            const QStringList& given) {
    const ProductListFile opened(file);
    ProductList list =
        sheet ? opened.list(opened.sheetNamed(toUtf8(*sheet))) : opened.firstList().second;
    const ColumnSetting kept(setUpFolder(builtLayout()) / PaperSetting::kFileName);
    ColumnAssignment columns = kept.load(list.headings).value_or(list.columns);
    for (const QString& column : given) {
        columns = withNamedColumn(std::move(columns), list.headings, toUtf8(column));
    }
    assignColumns(list, std::move(columns));
    if (!list.problems.empty()) {
        std::string problems;
        for (const std::string& problem : list.problems) {
            problems += (problems.empty() ? "" : "; ") + problem;
        }
        throw CommandFailure("daftar produk " + quotedPath(file.filename()) +
                             " tidak dicetak: " + problems + " (--column JUDUL=PERAN)");
    }
    return list;
}

int printList(const std::filesystem::path& file, const Destination& to,
              const std::optional<QString>& sheet, const QStringList& columns) {
    const MemoryFields page = defaultSetUp();
    const ProductList list = listWithColumns(file, sheet, columns);
    for (const std::string& column : list.ignoredColumns) {
        say("kolom \"" + column + "\" diabaikan");
    }
    std::vector<ProductRow> chosen;
    int labels = 0;
    int skipped = 0;
    for (const check::CheckedProduct& product :
         check::checkProductList(list.rows, page, chosenPaper())) {
        const std::string line = "baris " + std::to_string(product.row.line);
        // A count of 0 is a row problem of its own: such a row is left out too.
        if (product.leftOut()) {
            say(line + " dilewati: " + check::leftOutReason(product));
            ++skipped;
            continue;
        }
        if (!product.problem.empty()) {
            say(line + " dicetak dengan peringatan: " + product.problem);
        }
        chosen.push_back(product.row);
        labels += product.labels;
    }
    if (labels == 0) {
        throw CommandFailure("tidak ada label yang dicetak");
    }
    const std::string run =
        std::to_string(chosen.size()) + " produk, " + std::to_string(labels) + " label";
    return deliver(composedProductList(page, chosen), to, run + " ", run + " dicetak pada ",
                   run + ": pekerjaan", skipped == 0 ? kAllPrinted : kRowsSkipped);
}

int printDefinition(const std::filesystem::path& file, const QString& mode, const Destination& to) {
    MemoryFields fields = definitionFile(file);
    if (mode.compare("urut", Qt::CaseInsensitive) == 0) {
        fields.showPage(Page::Urut);
    } else if (mode.compare("ulang", Qt::CaseInsensitive) == 0) {
        fields.showPage(Page::Ulang);
    } else {
        throw CommandFailure("--mode harus ulang atau urut, bukan \"" + toUtf8(mode) + "\"");
    }
    const auto run = pageRun(fields, fields.page());
    if (!run) {
        throw CommandFailure("tidak dicetak: jenis barcode tidak dikenal");
    }
    // The window asks before printing a barcode no scanner reads; here nobody
    // can answer, so it is not printed.
    if (const auto reason = check::unreadableRun(*run, chosenPaper())) {
        throw CommandFailure("tidak dicetak: barcode ini tidak akan terbaca: " + *reason);
    }
    return deliver(composedBeforePrinting(*run, file), to, "Pekerjaan ", "Dicetak pada ",
                   "Pekerjaan", kAllPrinted);
}

int run(const QCommandLineParser& parser, const Options& options) {
    const bool list = parser.isSet(options.printList);
    const bool definition = parser.isSet(options.print);
    const bool printers = parser.isSet(options.listPrinters);
    if (!parser.positionalArguments().isEmpty()) {
        throw CommandFailure("argumen tidak dikenal: " +
                             toUtf8(parser.positionalArguments().join(' ')));
    }
    if (int(list) + int(definition) + int(printers) != 1) {
        throw CommandFailure("pilih satu dari --print-list, --print dan --list-printers");
    }
    if (parser.isSet(options.mode) && !definition) {
        throw CommandFailure("--mode hanya untuk --print");
    }
    if (parser.isSet(options.output) && printers) {
        throw CommandFailure("--output hanya untuk --print dan --print-list");
    }
    if (parser.isSet(options.output) && parser.isSet(options.printer)) {
        throw CommandFailure("--output tidak memakai printer: --printer tidak dapat ikut");
    }
    if (parser.isSet(options.column) && !list) {
        throw CommandFailure("--column hanya untuk --print-list");
    }
    if (parser.isSet(options.sheet) && !list) {
        throw CommandFailure("--sheet hanya untuk --print-list");
    }
    if (printers) {
        Printer printer(makeSystemSpooler());
        return listPrinters(printer);
    }
    Destination to{parser.value(options.printer), std::nullopt};
    if (parser.isSet(options.output)) {
        to.file = toPath(parser.value(options.output));
    }
    if (list) {
        const auto sheet =
            parser.isSet(options.sheet) ? std::optional(parser.value(options.sheet)) : std::nullopt;
        return printList(toPath(parser.value(options.printList)), to, sheet,
                         parser.values(options.column));
    }
    return printDefinition(toPath(parser.value(options.print)), parser.value(options.mode), to);
}

}  // namespace

int runCommandLine(int argc, char** argv) {
    useUtf8Console();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("kalvor");
    installParserTranslation(application);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Kalvor Produk mencetak label barcode tanpa jendela; jendela program: kalvor tanpa "
        "argumen.\n"
        "Kode keluar: 0 semua dicetak, 1 ada baris yang dilewati, 2 tidak ada yang dicetak, "
        "3 ditahan di antrean yang dihentikan (jangan cetak ulang), 4 terkirim tetapi status "
        "belum diketahui (periksa printer sebelum mencetak ulang).");
    const Options options;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOptions({options.printList, options.print, options.mode, options.printer,
                       options.listPrinters, options.column, options.sheet, options.output});
    if (!parser.parse(QCoreApplication::arguments())) {
        say(toUtf8(parser.errorText()));
        return kNothingPrinted;
    }
    if (parser.isSet(help) || parser.isSet("help-all")) {
        tellLines(toUtf8(parser.helpText()));
        return kAllPrinted;
    }
    try {
        if (parser.isSet(version)) {
            tell(versionText());
            return kAllPrinted;
        }
        return run(parser, options);
    } catch (const JobMayPrintError& failure) {
        say(failure.what());
        return kFateUnknown;
    } catch (const std::exception& failure) {
        say(failure.what());
        return kNothingPrinted;
    }
}

}  // namespace kalvor
