#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <exception>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "console_output.h"
#include "definition/control_characters.h"
#include "definition/definition_file.h"
#include "definition/definition_store.h"
#include "definition/failure_text.h"
#include "definition/field_table.h"
#include "definition/file_problem.h"
#include "definition/memory_fields.h"
#include "definition/mode_fields.h"
#include "definition/product_columns.h"
#include "definition/product_list.h"
#include "definition/quoted_text.h"
#include "definition/utf8_text.h"
#include "parser_translation.h"
#include "printing/check/label_check.h"
#include "printing/check/product_check.h"
#include "printing/check/run_check.h"
#include "printing/check/unreadable_run.h"
#include "printing/languages/profile_job.h"
#include "printing/number_text.h"
#include "printing/print_job.h"
#include "printing/printer.h"
#include "printing/product_job.h"
#include "printing/spooler_reasons.h"
#include "printing/system_spooler.h"
#include "settings/column_setting.h"
#include "settings/job_file.h"
#include "settings/paper_setting.h"
#include "settings/printer_profile_setting.h"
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

// The words of a table's rows, as an option takes them: "escpos, tspl atau
// zpl".
template <typename Rows>
std::string wordsOf(const Rows& rows) {
    std::string words;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        words += i == 0 ? "" : i + 1 == rows.size() ? " atau " : ", ";
        words += rows[i].word;
    }
    return words;
}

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
    // Named in the text rather than as the value: the words would widen the
    // column of every option.
    QCommandLineOption language{"language",
                                "Dengan --print, --print-list atau --show-profile: bahasa "
                                "printer (" +
                                    toQString(wordsOf(kPrinterLanguages)) +
                                    ") untuk perintah ini saja, menimpa profilnya.",
                                "BAHASA"};
    QCommandLineOption label{"label", "Ukuran label dalam mm untuk perintah ini saja, mis. 40x30.",
                             "LxT"};
    QCommandLineOption gap{"gap", "Jarak antarlabel dalam mm untuk perintah ini saja.", "MM"};
    QCommandLineOption columns{"columns",
                               "Jumlah label berdampingan (1-4) untuk perintah ini saja.", "N"};
    QCommandLineOption dpi{"dpi", "Resolusi printer untuk perintah ini saja.", "203|300"};
    // As --language: the words in the text keep the option column narrow.
    QCommandLineOption codePage{"codepage",
                                "Halaman kode huruf printer (" + toQString(wordsOf(codePages())) +
                                    ") untuk perintah ini saja: utf8 mengirim teks apa adanya, "
                                    "yang lain mengubah judul dan catatan ke halaman itu dan "
                                    "memilihnya di printer.",
                                "HALAMAN"};
    QCommandLineOption raster{"raster",
                              "Dengan --print, --print-list atau --show-profile: kirim tiap label "
                              "sebagai gambar (ESC/POS GS v 0, TSPL BITMAP) untuk perintah ini "
                              "saja, apa pun kata profilnya."};
    QCommandLineOption showProfile{
        "show-profile", "Tampilkan profil printer NAMA seperti tersimpan di kalvor.ini.", "NAMA"};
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

// The paper the window was last told the printer holds: the checks judge
// widths against it, as the window's do.
check::Paper chosenPaper() {
    return PaperSetting(setUpFolder(builtLayout()) / PaperSetting::kFileName).load();
}

// The fields a definition file is read into, noting each text the reading
// cuts to its field's limit: the window's fields cut them unseen, a print
// names them.
class CutNotingFields : public LabelFields {
  public:
    explicit CutNotingFields(MemoryFields& fields) : fields_(fields) {}

    std::string text(std::string_view field) const override { return fields_.text(field); }
    void setText(std::string_view field, std::string_view text) override {
        if (fieldSpec(field).kind != FieldKind::Choice &&
            codePointCount(text) > fields_.maxLength(field)) {
            cut_.emplace_back(field);
        }
        fields_.setText(field, text);
    }
    std::size_t maxLength(std::string_view field) const override {
        return fields_.maxLength(field);
    }
    void setMaxLength(std::string_view field, std::size_t limit) override {
        fields_.setMaxLength(field, limit);
    }
    bool checked(std::string_view menu) const override { return fields_.checked(menu); }
    void setChecked(std::string_view menu, bool on) override { fields_.setChecked(menu, on); }
    Page page() const override { return fields_.page(); }
    void showPage(Page page) override { fields_.showPage(page); }

    const std::vector<std::string>& cut() const { return cut_; }

  private:
    MemoryFields& fields_;
    std::vector<std::string> cut_;
};

// A definition file read whole: its fields, those of its texts the reading
// cut, and how many lines it had.
struct ReadDefinition {
    MemoryFields fields;
    std::vector<std::string> cut;
    std::size_t lines = 0;
};

// The file read, or the reason it cannot be read.
ReadDefinition definitionFile(const std::filesystem::path& file) {
    const std::string name = quotedPath(file);
    ReadDefinition read;
    CutNotingFields fields(read.fields);
    try {
        read.lines = readDefinitionFile(file, fields);
    } catch (const std::filesystem::filesystem_error& failure) {
        throw CommandFailure("file definisi " + name +
                             " tidak dapat dibaca: " + fileProblem(file, failure.code()));
    } catch (const std::ios_base::failure&) {
        throw CommandFailure("file definisi " + name + " tidak dapat dibaca: pembacaan gagal");
    }
    read.cut = fields.cut();
    return read;
}

// A field of a page as the check line names it: the title and note lines
// numbered as they print ("Judul 2", "Catatan 1"), the others by caption.
std::string fieldWords(const ModeFields& mode, std::string_view field) {
    if (field == mode.title1 || field == mode.title2) {
        return field == mode.title1 ? "Judul 1" : "Judul 2";
    }
    for (std::size_t i = 0; i < mode.notes.size(); ++i) {
        if (field == mode.notes[i]) {
            return "Catatan " + std::to_string(i + 1);
        }
    }
    return std::string(fieldSpec(field).caption);
}

bool onPage(const ModeFields& mode, std::string_view field) {
    const std::string_view fields[]{mode.code,     mode.height,  mode.width,  mode.count,
                                    mode.spacing,  mode.title1,  mode.title2, mode.notes[0],
                                    mode.notes[1], mode.notes[2]};
    return std::find(std::begin(fields), std::end(fields), field) != std::end(fields);
}

// What the printed page lost to its fields' limits, with each line's place
// in the file: "Judul 1 dipotong: 35 huruf (kopi.str, baris 7)".
std::string cutWarnings(const std::vector<std::string>& cut, const MemoryFields& fields,
                        const std::filesystem::path& file) {
    const ModeFields& mode = modeFields(fields.page());
    const std::u8string name = file.filename().u8string();
    std::string warnings;
    for (const std::string& field : cut) {
        if (onPage(mode, field)) {
            warnings = check::joinedChecks(
                warnings, fieldWords(mode, field) +
                              " dipotong: " + std::to_string(fields.maxLength(field)) + " huruf (" +
                              std::string(name.begin(), name.end()) + ", baris " +
                              std::to_string(definitionLine(field)) + ")");
        }
    }
    return warnings;
}

// The set-up that --print-list prints with: the default definition file of
// this build's set-up folder, created with the built-in values when it is
// missing, as the window does. Where the window falls back to its initial
// values, a file that cannot be read, or was cut short, is named here and
// nothing is printed: those values would print nonsense.
MemoryFields defaultSetUp() {
    MemoryFields created;
    ErrorStreamMessages messages;
    DefinitionStore store(created, messages, setUpFolder(builtLayout()));
    store.BukaData({});
    if (messages.failed()) {
        throw CommandFailure("file definisi bawaan tidak dapat dibaca");
    }
    const std::filesystem::path file = store.defaultFile();
    ReadDefinition read = definitionFile(file);
    if (read.lines < kDefinitionLineCount) {
        throw CommandFailure("file definisi " + quotedPath(file) +
                             " tidak dapat dibaca: terpotong, " + std::to_string(read.lines) +
                             " dari " + std::to_string(kDefinitionLineCount) + " baris");
    }
    return std::move(read.fields);
}

// A number of a definition file that does not parse, named with its place
// in the file.
CommandFailure placedFailure(const InvalidNumber& failure, const std::filesystem::path& file) {
    const std::u8string name = file.filename().u8string();
    std::string place = " (";
    place.append(name.begin(), name.end());
    place += ", baris " + std::to_string(definitionLine(failure.field())) + ")";
    return CommandFailure(failure.what() + place);
}

// The job of a definition file, composed before any printer is used: a number
// that does not parse is named with its place in the file, and nothing is
// printed.
std::string composedBeforePrinting(const LabelRun& run, const std::filesystem::path& file,
                                   const PrinterProfile& profile) {
    try {
        return composedJob(run, profile);
    } catch (const InvalidNumber& failure) {
        if (failure.field().empty()) {
            throw;
        }
        throw placedFailure(failure, file);
    }
}

// A number of the set-up that does not parse fails every row alike: it is
// named once, with its place in the file, as --print names it. A row's own
// count is the row's problem.
void requireSetUpNumbers(const MemoryFields& page, const std::vector<ProductRow>& rows) {
    const MemoryFields ulangPage = ulangPageOf(page);
    for (const ProductRow& row : rows) {
        const auto run = productRun(ulangPage, row);
        try {
            if (run) {
                static_cast<void>(runLabels(*run));
                static_cast<void>(run->barcode.height.value());
                static_cast<void>(run->barcode.width ? run->barcode.width->value() : 0);
                static_cast<void>(run->spacing.value());
            }
        } catch (const InvalidNumber& failure) {
            if (!failure.field().empty() && failure.text() == ulangPage.text(failure.field())) {
                throw placedFailure(failure, DefinitionStore::kDefaultFileName);
            }
        }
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

// What --language, --label, --gap, --columns, --dpi, --codepage and --raster
// change of a printer's profile, for one command.
struct ProfileOverrides {
    std::optional<PrinterLanguage> language;
    std::optional<std::pair<double, double>> label;
    std::optional<double> gap;
    std::optional<int> columns;
    std::optional<int> dpi;
    std::optional<CodePage> codePage;
    bool picture = false;

    bool any() const { return language || label || gap || columns || dpi || codePage || picture; }
};

std::string optionValue(const QCommandLineParser& parser, const QCommandLineOption& option) {
    return toUtf8(parser.value(option));
}

std::optional<double> millimetreValue(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 1000) {
        return std::nullopt;
    }
    return value;
}

ProfileOverrides profileOverrides(const QCommandLineParser& parser, const Options& options) {
    ProfileOverrides overrides;
    if (parser.isSet(options.language)) {
        const std::string text = optionValue(parser, options.language);
        overrides.language = languageByName(text);
        if (!overrides.language) {
            throw CommandFailure("--language harus " + wordsOf(kPrinterLanguages) + ", bukan " +
                                 quotedName(text));
        }
    }
    if (parser.isSet(options.label)) {
        try {
            overrides.label = parseLabelSize(optionValue(parser, options.label));
        } catch (const std::invalid_argument& failure) {
            throw CommandFailure(std::string("--label: ") + failure.what());
        }
    }
    if (parser.isSet(options.gap)) {
        const std::string text = optionValue(parser, options.gap);
        overrides.gap = millimetreValue(text);
        if (!overrides.gap) {
            throw CommandFailure("--gap harus jarak dalam mm, mis. 2, bukan " + quotedName(text));
        }
    }
    if (parser.isSet(options.columns)) {
        const std::string text = optionValue(parser, options.columns);
        if (text.size() != 1 || text[0] < '1' || text[0] > '0' + kMaxAcross) {
            throw CommandFailure("--columns harus 1 sampai " + std::to_string(kMaxAcross) +
                                 ", bukan " + quotedName(text));
        }
        overrides.columns = text[0] - '0';
    }
    if (parser.isSet(options.dpi)) {
        const std::string text = optionValue(parser, options.dpi);
        if (text != "203" && text != "300") {
            throw CommandFailure("--dpi harus 203 atau 300, bukan " + quotedName(text));
        }
        overrides.dpi = std::stoi(text);
    }
    if (parser.isSet(options.codePage)) {
        const std::string text = optionValue(parser, options.codePage);
        overrides.codePage = codePageByName(text);
        if (!overrides.codePage) {
            throw CommandFailure("--codepage harus " + wordsOf(codePages()) + ", bukan " +
                                 quotedName(text));
        }
    }
    overrides.picture = parser.isSet(options.raster);
    return overrides;
}

// A stock of several across whose columns have no gap of their own takes the
// gap of the preset of its size, as the box of such stock gives it.
void presetColumnGap(LabelStock& stock) {
    if (stock.across < 2 || stock.columnGapMm > 0) {
        return;
    }
    for (const StockPreset& preset : kStockPresets) {
        if (preset.stock.widthMm == stock.widthMm && preset.stock.heightMm == stock.heightMm &&
            preset.stock.across == stock.across) {
            stock.columnGapMm = preset.stock.columnGapMm;
        }
    }
}

// "TSPL dan ZPL": the languages that print labels side by side.
std::string columnLanguages() {
    std::vector<std::string_view> captions;
    for (const PrinterLanguageName& name : kPrinterLanguages) {
        if (offersColumns(name.language)) {
            captions.push_back(name.caption);
        }
    }
    std::string words;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        words += i == 0 ? "" : i + 1 == captions.size() ? " dan " : ", ";
        words += captions[i];
    }
    return words;
}

// Labels side by side asked of a printer that prints one across would print
// one label on a row of them: refused, never printed otherwise than asked.
void refuseColumns(PrinterLanguage language, const std::optional<int>& columns) {
    if (columns && *columns > 1 && !offersColumns(language)) {
        throw CommandFailure("--columns " + std::to_string(*columns) + ": printer " +
                             std::string(languageName(language).caption) +
                             " mencetak satu label sejajar; kolom hanya untuk printer " +
                             columnLanguages());
    }
}

// A gap or columns on a roll are said to need a label size first.
PrinterProfile overridden(PrinterProfile profile, const ProfileOverrides& overrides) {
    LabelStock& stock = profile.stock;
    if (overrides.language) {
        profile.language = *overrides.language;
    }
    if (overrides.dpi) {
        profile.dpi = *overrides.dpi;
    }
    if (overrides.codePage) {
        profile.codePage = *overrides.codePage;
    }
    refuseColumns(profile.language, overrides.columns);
    if (!offersCodePage(profile.language, profile.codePage)) {
        throw CommandFailure("printer " + std::string(languageName(profile.language).caption) +
                             " tidak punya halaman kode " +
                             std::string(codePageName(profile.codePage).caption));
    }
    if (overrides.picture) {
        if (!offersPictureForm(profile.language)) {
            throw CommandFailure("--raster hanya untuk printer ESC/POS dan TSPL");
        }
        profile.pictureForm = true;
    }
    // A kept picture choice does not follow the profile to a language that
    // draws no pictures: its text goes in the code page, and is checked so.
    profile.pictureForm = profile.pictureForm && offersPictureForm(profile.language);
    if (overrides.label) {
        if (!stock.isLabels()) {
            stock.kind = StockKind::Gap;
            stock.gapMm = 2;  // the gap of the common die-cut stocks
        }
        std::tie(stock.widthMm, stock.heightMm) = *overrides.label;
    }
    if ((overrides.gap || overrides.columns) && !stock.isLabels()) {
        throw CommandFailure("--gap dan --columns perlu ukuran label: tambahkan --label LxT");
    }
    if (overrides.gap) {
        stock.gapMm = *overrides.gap;
    }
    if (overrides.columns) {
        stock.across = *overrides.columns;
    }
    // As the picture choice: kept columns do not follow the profile to a
    // language that prints one label across.
    stock.across = offersColumns(profile.language) ? stock.across : 1;
    presetColumnGap(stock);
    return profile;
}

std::filesystem::path settingsFile() {
    return setUpFolder(builtLayout()) / PaperSetting::kFileName;
}

// Where a job goes, and the profile it is composed for: the printer's kept
// profile (the default one for a printer nobody set up), with this
// command's overrides. A job written to a file has no printer: the default
// profile of the paper chosen in the window, with the overrides.
class Target {
  public:
    Target(Destination to, ProfileOverrides overrides)
        : to_(std::move(to)), overrides_(std::move(overrides)) {}

    // Asks the spooler for the printer the first time.
    const PrinterProfile& profile() {
        if (!profile_) {
            profile_ = overridden(keptProfile(), overrides_);
        }
        return *profile_;
    }

    // A job written to a file names the file; one handed to the spooler the
    // printer and what became of it.
    int deliver(const std::string& job, const std::string& run, const std::string& printed,
                const std::string& jobName, int code) {
        if (to_.file) {
            writeJobFile(*to_.file, job);
            tell(run + "ditulis ke " + quotedPath(*to_.file));
            return code;
        }
        Printer& printer = chosenPrinter();
        printDocument(printer, job);
        return reportJob(printer, printed, jobName, code);
    }

  private:
    Printer& chosenPrinter() {
        if (!printer_) {
            printer_ = std::make_unique<Printer>(makeSystemSpooler());
            choosePrinter(*printer_, to_.printer);
        }
        return *printer_;
    }

    PrinterProfile keptProfile() {
        if (to_.file) {
            return defaultProfile(chosenPaper() == check::kPaper58 ? 58 : 80);
        }
        return PrinterProfileSetting(settingsFile()).profileFor(chosenPrinter().PrinterName());
    }

    Destination to_;
    ProfileOverrides overrides_;
    std::unique_ptr<Printer> printer_;
    std::optional<PrinterProfile> profile_;
};

std::string yesNo(bool on) {
    return on ? "ya" : "tidak";
}

std::string stockLine(const LabelStock& stock) {
    if (!stock.isLabels()) {
        return "kertas bersambung " + check::millimetreText(stock.widthMm) + " mm";
    }
    std::string line = "label " + check::millimetreText(stock.widthMm) + " x " +
                       check::millimetreText(stock.heightMm) + " mm, ";
    line += stock.kind == StockKind::BlackMark ? "tanda hitam " : "jarak ";
    return line + check::millimetreText(stock.gapMm) + " mm";
}

// The printer whose profile is shown: the spooler's own name for `name`,
// found as --printer finds it; a name the spooler does not list only when a
// profile is kept for it (its printer may be away), which is said.
std::string profilePrinter(const std::string& name, const PrinterProfileSetting& setting) {
    Printer printer(makeSystemSpooler());
    const auto& failure = printer.printerListError();
    const int index = failure ? -1 : printer.indexOfPrinter(name);
    if (index >= 0) {
        return printer.Printers()[static_cast<std::size_t>(index)];
    }
    if (!setting.load(name)) {
        requirePrinterList(printer);
        throw CommandFailure("printer " + quotedName(name) + " tidak ada");
    }
    say(failure
            ? "daftar printer tidak dapat dibaca: " + *failure + "; profil tersimpan:"
            : "printer " + quotedName(name) + " tidak ada di daftar printer; profil tersimpan:");
    return name;
}

// A printer's profile as readable lines, in the words of the profile dialog.
int showProfile(const std::string& name, const ProfileOverrides& overrides) {
    const PrinterProfileSetting setting(settingsFile());
    const std::string printer = profilePrinter(name, setting);
    const bool kept = setting.load(printer).has_value();
    const PrinterProfile profile = overridden(setting.profileFor(printer), overrides);
    const LabelStock& stock = profile.stock;
    tell("Printer: " + printer);
    tell(std::string("Profil: ") + (kept ? "tersimpan" : "bawaan (belum diatur)") +
         (overrides.any() ? ", diubah untuk perintah ini" : ""));
    tell("Bahasa: " + std::string(languageName(profile.language).caption));
    tell("Resolusi: " + std::to_string(profile.dpi) + " dpi");
    tell("Halaman kode: " + std::string(codePageName(profile.codePage).caption));
    tell("Kertas: " + stockLine(stock));
    if (stock.isLabels() && offersColumns(profile.language)) {
        tell("Kolom: " + std::to_string(stock.across) + ", jarak antarkolom " +
             check::millimetreText(stock.columnGapMm) + " mm");
    }
    if (stock.isLabels()) {
        tell("Geser ke kanan: " + check::millimetreText(stock.leftOffsetMm) + " mm");
    }
    if (profile.language == PrinterLanguage::EscPos) {
        tell("Ke label berikutnya tiap label (GS FF): " + yesNo(profile.feedToNextLabel));
        tell("Potong di akhir (GS V): " + yesNo(profile.cutAtEnd));
    }
    if (offersPictureForm(profile.language)) {
        tell("Cetak barcode sebagai gambar: " + yesNo(profile.pictureForm));
    }
    tell("Ringkasan: " + profileSummary(profile));
    return kAllPrinted;
}

// A hidden sheet is read when --sheet names it, and said to be hidden.
ProductList namedSheet(const ProductListFile& opened, const std::string& name) {
    const std::size_t index = opened.sheetNamed(name);
    if (opened.sheetHidden(index)) {
        say("lembar " + quotedName(opened.sheets()[index]) +
            " tersembunyi; dibaca karena --sheet menamainya");
    }
    return opened.list(index);
}

// The sheet --sheet names, else the first shown one with a code column (a CSV file's
// list); its columns as the window was last told for these headings, or as
// the headings table reads them; then as --column says.
ProductList listWithColumns(const std::filesystem::path& file, const std::optional<QString>& sheet,
                            const QStringList& given) {
    const ProductListFile opened(file);
    ProductList list = sheet ? namedSheet(opened, toUtf8(*sheet)) : opened.firstList().second;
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

int printList(const std::filesystem::path& file, Target& to, const std::optional<QString>& sheet,
              const QStringList& columns) {
    const MemoryFields page = defaultSetUp();
    const ProductList list = listWithColumns(file, sheet, columns);
    if (list.hiddenRows > 0) {
        say(std::to_string(list.hiddenRows) + " baris tersembunyi dilewati");
    }
    for (const std::string& column : list.ignoredColumns) {
        say("kolom \"" + column + "\" diabaikan");
    }
    requireSetUpNumbers(page, list.rows);
    std::vector<ProductRow> chosen;
    int labels = 0;
    int skipped = 0;
    for (const check::CheckedProduct& product :
         check::checkProductList(list.rows, page, to.profile())) {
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
    return to.deliver(composedProductList(page, chosen, to.profile()), run + " ",
                      run + " dicetak pada ", run + ": pekerjaan",
                      skipped == 0 ? kAllPrinted : kRowsSkipped);
}

int printDefinition(const std::filesystem::path& file, const QString& mode, Target& to) {
    const ReadDefinition read = definitionFile(file);
    MemoryFields fields = read.fields;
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
    // What was cut is named with any reason not to print: it may be the reason.
    const std::string cut = cutWarnings(read.cut, fields, file);
    // The window asks before printing a barcode no scanner reads; here nobody
    // can answer, so it is not printed.
    const PrinterProfile& profile = to.profile();
    if (const auto reason = check::unreadableRun(*run, profile)) {
        throw CommandFailure(
            check::joinedChecks(profile.language != PrinterLanguage::EscPos
                                    ? "tidak dicetak: " + *reason
                                    : "tidak dicetak: barcode ini tidak akan terbaca: " + *reason,
                                cut));
    }
    const std::string job = composedBeforePrinting(*run, file, profile);
    // The window's check line, said as --print-list says a row's.
    if (const std::string warnings = check::joinedChecks(check::runCheck(*run, profile), cut);
        !warnings.empty()) {
        say("dicetak dengan peringatan: " + warnings);
    }
    return to.deliver(job, "Pekerjaan ", "Dicetak pada ", "Pekerjaan", kAllPrinted);
}

int run(const QCommandLineParser& parser, const Options& options) {
    const bool list = parser.isSet(options.printList);
    const bool definition = parser.isSet(options.print);
    const bool printers = parser.isSet(options.listPrinters);
    const bool profile = parser.isSet(options.showProfile);
    if (!parser.positionalArguments().isEmpty()) {
        throw CommandFailure("argumen tidak dikenal: " +
                             toUtf8(parser.positionalArguments().join(' ')));
    }
    if (int(list) + int(definition) + int(printers) + int(profile) != 1) {
        throw CommandFailure(
            "pilih satu dari --print-list, --print, --list-printers dan --show-profile");
    }
    const ProfileOverrides overrides = profileOverrides(parser, options);
    if (overrides.any() && printers) {
        throw CommandFailure(
            "--language, --label, --gap, --columns, --dpi, --codepage dan --raster hanya untuk "
            "--print, --print-list dan --show-profile");
    }
    if (profile && (parser.isSet(options.output) || parser.isSet(options.printer))) {
        throw CommandFailure(
            "--show-profile memakai NAMA-nya sendiri: tanpa --printer dan --output");
    }
    if (parser.isSet(options.mode) && !definition) {
        throw CommandFailure("--mode hanya untuk --print");
    }
    if (profile) {
        return showProfile(optionValue(parser, options.showProfile), overrides);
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
    Destination destination{parser.value(options.printer), std::nullopt};
    if (parser.isSet(options.output)) {
        destination.file = toPath(parser.value(options.output));
    }
    Target to(std::move(destination), overrides);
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
                       options.listPrinters, options.showProfile, options.column, options.sheet,
                       options.output, options.language, options.label, options.gap,
                       options.columns, options.dpi, options.codePage, options.raster});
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
        say(failureText(failure));
        return kNothingPrinted;
    }
}

}  // namespace kalvor
