#include "main.h"

#include <QCloseEvent>
#include <QScreen>
#include <QShowEvent>
#include <array>
#include <stdexcept>
#include <utility>

#include "about_text.h"
#include "definition/failure_text.h"
#include "definition/field_table.h"
#include "definition/mode_fields.h"
#include "input_rules.h"
#include "job_preview_window.h"
#include "kalvor_application.h"
#include "painting_wait.h"
#include "preview_band.h"
#include "printer_drop_down.h"
#include "printer_profile_dialog.h"
#include "printing/check/label_check.h"
#include "printing/check/unreadable_run.h"
#include "printing/languages/profile_job.h"
#include "printing/preview/label_preview.h"
#include "printing/then_always.h"
#include "product_list_command.h"
#include "settings/job_file.h"
#include "settings/qt_text.h"
#include "settings/set_up_folder.h"
#include "status_line.h"
#include "status_text.h"

namespace kalvor {

// Opening a name that does not exist yet creates that file with the defaults.
const FileDialogSpec TFormMain::OpenDialog1{"Data Definisi", "*.str", "str", "", true};
const FileDialogSpec TFormMain::SaveDialog1{"Data Definisi", "*.str", "str", "defcfg.str"};
const FileDialogSpec TFormMain::JobFileDialog{"Pekerjaan Cetak", "*.prn", "prn", "kalvor.prn"};

namespace {

// Runs a command; its failure goes to the general error report rather than
// unwinding through the toolkit.
template <typename Command>
auto guarded(Command command) {
    return [command]() {
        try {
            command();
        } catch (const std::exception& failure) {
            KalvorApplication::deliverFailure(failureText(failure));
        }
    };
}

// Nothing to choose from: what the user can do about it.
constexpr char kNoPrinterYet[] =
    "Belum ada printer: tambahkan printer di pengaturan printer sistem (Windows: Pengaturan → "
    "Bluetooth & perangkat → Printer & pemindai; Linux: Pengaturan → Printer), lalu buka daftar "
    "Printer di jendela ini; printer baru muncul tanpa menutup program.";

// Where the job went and how much of it: the user sends the file later.
std::string jobFileWritten(const std::filesystem::path& file, std::size_t bytes, int labels) {
    const std::u8string name = file.u8string();
    return "Pekerjaan cetak ditulis ke \"" + std::string(name.begin(), name.end()) +
           "\": " + std::to_string(bytes) + " byte, " + std::to_string(labels) + " label.";
}

using Handler = void (TFormMain::*)();

// The handler of each menu command.
const std::array<std::pair<std::string_view, Handler>, 14> kCommandHandlers{{
    {"MenuBuka", &TFormMain::MenuBukaClick},
    {"MenuSimpan", &TFormMain::MenuSimpanClick},
    {"MenuCetak", &TFormMain::MenuCetakClick},
    {"MenuCetakFile", &TFormMain::MenuCetakFileClick},
    {"MenuCetakDaftar", &TFormMain::MenuCetakDaftarClick},
    {"MenuUlang", &TFormMain::MenuUlangClick},
    {"MenuUrut", &TFormMain::MenuUrutClick},
    {"MenuRataTengah", &TFormMain::MenuRataTengahClick},
    {"MenuRataKiri", &TFormMain::MenuRataKiriClick},
    {"MenuKertas58", &TFormMain::MenuKertas58Click},
    {"MenuKertas80", &TFormMain::MenuKertas80Click},
    {"MenuPengaturanPrinter", &TFormMain::MenuPengaturanPrinterClick},
    {"MenuKeluar", &TFormMain::MenuKeluarClick},
    {"MenuAbout", &TFormMain::MenuAboutClick},
}};

}  // namespace

TFormMain::TFormMain(Printer& printer, DialogService& dialogs,
                     std::filesystem::path executableFolder, Clock today,
                     std::unique_ptr<SpoolerBackend> statusReader, QWidget* parent)
    : QMainWindow(parent),
      printer_(printer),
      dialogs_(dialogs),
      today_(std::move(today)),
      widgets_(buildMainWindow(*this)),
      statusLine_(buildStatusLine(*this, printer, std::move(statusReader))),
      printerChoice_(printer, *widgets_.cmbPrinter, *statusLine_),
      fields_(widgets_.fields),
      store_(fields_, dialogs, std::move(executableFolder)),
      composer_(fields_, printer),
      paperChoice_(store_.defaultFile().parent_path(), *widgets_.commands.at("MenuKertas58"),
                   *widgets_.commands.at("MenuKertas80"), [this] { refreshPreview(); }),
      profileChoice_(store_.defaultFile().parent_path(), printer, paperChoice_) {
    // Every job is written in the language of the printer it goes to.
    composer_.setJobWriter(
        [this](const LabelRun& run) { return composedJob(run, profileChoice_.profile()); });
    statusLine_->nameProfiles(
        [this](const std::string& printer) { return profileChoice_.summaryOf(printer); });
    // A spooler that makes a print wait does not freeze the window.
    printer_.setSpoolerWait([this](const std::function<void()>& call) {
        if (printer_.Printing()) {
            statusLine_->showSending();
        }
        waitPainting(call);
    });
    // The band and its check line show the stock of the printer the buttons
    // print on.
    printerChoice_.whenSelectionChanges([this] { refreshPreview(); });
    connectHandlers();
    filterKeys();
    fields_.whenChanged(this, [this] { refreshPreview(); });
    FormCreate();
}

TFormMain::~TFormMain() {
    printer_.setSpoolerWait(nullptr);
}

void TFormMain::connectHandlers() {
    for (const auto& [name, handler] : kCommandHandlers) {
        connect(widgets_.commands.at(name), &QAction::triggered, this,
                guarded([this, handler] { (this->*handler)(); }));
    }
    // A menu row without a handler would be a command that does nothing.
    if (widgets_.commands.size() != kCommandHandlers.size()) {
        throw std::logic_error("every menu command needs a handler");
    }
    connect(widgets_.band, &PreviewBand::wholeJobWanted, this, guarded([this] { showWholeJob(); }));
    connect(statusLine_, &StatusLine::spoolerAnswers, this, guarded([this] {
                printerChoice_.readAgain();
                statusLine_->readPrinter();
            }));
    widgets_.cmbPrinter->beforeShowingList(guarded([this] { printerChoice_.readAgain(); }));
    connect(widgets_.bbtnCetakUlang, &QPushButton::clicked, this,
            guarded([this] { bbtnCetakUlangClick(); }));
    connect(widgets_.bbtnCetakUrut, &QPushButton::clicked, this,
            guarded([this] { bbtnCetakUrutClick(); }));
    connect(widgets_.cmbPrinter, &QComboBox::currentTextChanged, this,
            guarded([this] { printerChoice_.showChoice(); }));
    // activated: only the user's own choice runs the handlers, never loading.
    auto* cbxtipe = qobject_cast<QComboBox*>(widgets_.fields.boxes.at(field::cbxtipe));
    auto* cbxtipeUrut = qobject_cast<QComboBox*>(widgets_.fields.boxes.at(field::cbxtipeUrut));
    connect(cbxtipe, &QComboBox::activated, this,
            guarded([this, cbxtipe] { cbxtipeChange(cbxtipe); }));
    connect(cbxtipeUrut, &QComboBox::activated, this,
            guarded([this, cbxtipeUrut] { cbxtipeUrutChange(cbxtipeUrut); }));
}

// The code field of the Ulang page follows its symbology; every other code
// and number field takes digits only.
void TFormMain::filterKeys() {
    for (const FieldSpec& spec : fieldTable()) {
        QObject* box = widgets_.fields.boxes.at(spec.name);
        if (spec.name == field::edkode) {
            fields_.filterKeys(spec.name, [this, box](char32_t& key) { edkodeKeyPress(box, key); });
        } else if (spec.kind == FieldKind::Code || spec.kind == FieldKind::Digits) {
            fields_.filterKeys(spec.name,
                               [this, box](char32_t& key) { edkodeUrutKeyPress(box, key); });
        }
    }
}

void TFormMain::refreshPreview() {
    if (previewEnabled_) {
        widgets_.band->showPreview(preview::previewFirstLabel(fields_, profile()));
    }
}

void TFormMain::showWholeJob() {
    const preview::LabelPreview job = preview::previewJob(fields_, profile());
    auto* window = new JobPreviewWindow(job.printed, job.paper, toQString(job.check), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void TFormMain::PrintBarcodeStart(std::string_view TIPE, std::string_view KODE,
                                  std::string_view TINGGI, std::string_view LEBAR) {
    printRun(labelRun(fields_, fields_.page(), TIPE, KODE, TINGGI, LEBAR));
}

// A run no scanner reads, or that the printer refuses, prints only when the
// user says so, to a printer or to a file alike.
bool TFormMain::runWanted(const LabelRun& run) {
    const PrinterProfile printerProfile = profile();
    const auto reason = check::unreadableRun(run, printerProfile);
    return !reason || dialogs_.confirmDefaultNo(check::kUnreadableCaption,
                                                check::unreadableQuestion(*reason, printerProfile));
}

void TFormMain::printRun(const LabelRun& run) {
    if (runWanted(run)) {
        printFollowed([&] { composer_.printRun(run); });
    }
}

// The very bytes a print would send, written to the chosen file; no printer
// is used.
void TFormMain::printRunToFile(const LabelRun& run) {
    if (!runWanted(run)) {
        return;
    }
    if (const auto path = dialogs_.chooseFileToSave(JobFileDialog)) {
        const std::string job = composer_.composeRun(run);
        writeJobFile(*path, job);
        dialogs_.showMessage("Informasi", jobFileWritten(*path, job.size(), runLabels(run)),
                             MessageIcon::Information);
    }
}

// Every print: a printer list that could not be read is asked for again, and
// the status line follows the job, also one that failed, or says why there is
// none.
void TFormMain::printFollowed(const std::function<void()>& print) {
    printerChoice_.readIfUnread();
    const int documents = printer_.documents();
    thenAlways(print, [this] { statusLine_->followLastJob(); });
    if (printer_.documents() != documents) {
        tellJobFate();
    }
}

// A job the spooler holds, or of which it said nothing in time, is told: the
// user might otherwise print it again.
void TFormMain::tellJobFate() {
    const FinishedJob& job = printer_.lastJob();
    if (job.fate != JobFate::Queued) {
        dialogs_.showMessage("Informasi", jobFateMessage(job, printer_.PrinterName()),
                             MessageIcon::Information);
    }
}

void TFormMain::SimpanData() {
    store_.SimpanData();
}

void TFormMain::BukaData(const std::filesystem::path& NAMAFILE) {
    store_.BukaData(NAMAFILE);
}

void TFormMain::FormCreate() {
    fields_.showPage(Page::Ulang);
    printerChoice_.fill();
}

// The preview is drawn once the set-up is loaded, not for each loaded line.
void TFormMain::FormShow() {
    const bool preview = std::exchange(previewEnabled_, false);
    thenAlways([this] { store_.loadAtStart(); }, [this, preview] { previewEnabled_ = preview; });
    refreshPreview();
    statusLine_->readPrinter();
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown_ || event->spontaneous()) {
        return;
    }
    shown_ = true;
    if (QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - frameGeometry().center() + pos());
    }
    guarded([this] { FormShow(); })();
}

void TFormMain::FormCloseQuery(bool& CanClose) {
    CanClose = dialogs_.confirm("Konfirmasi", "Apakah akan menutup aplikasi?");
}

void TFormMain::closeEvent(QCloseEvent* event) {
    bool CanClose = true;
    FormCloseQuery(CanClose);
    event->setAccepted(CanClose);
}

void TFormMain::MenuBukaClick() {
    if (const auto path = dialogs_.chooseFileToOpen(OpenDialog1)) {
        BukaData(*path);
    }
}

void TFormMain::MenuSimpanClick() {
    if (const auto path = dialogs_.chooseFileToSave(SaveDialog1)) {
        store_.saveAs(*path);
    }
}

void TFormMain::MenuCetakDaftarClick() {
    const auto settings = store_.defaultFile().parent_path() / PaperSetting::kFileName;
    printFollowed([this, &settings] {
        PrintProductListCommand(fields_, profile(), printer_, dialogs_, settings, this);
    });
}

void TFormMain::MenuCetakClick() {
    printerChoice_.apply();
    if (fields_.page() == Page::Ulang) {
        bbtnCetakUlangClick();
    } else if (fields_.page() == Page::Urut) {
        bbtnCetakUrutClick();
    }
}

void TFormMain::MenuCetakFileClick() {
    if (const auto run = pageRun(fields_, fields_.page())) {
        printRunToFile(*run);
    }
}

void TFormMain::bbtnCetakUlangClick() {
    if (const auto run = pageRun(fields_, Page::Ulang)) {
        printRun(*run);
    }
}

void TFormMain::bbtnCetakUrutClick() {
    if (const auto run = pageRun(fields_, Page::Urut)) {
        printRun(*run);
    }
}

void TFormMain::MenuUlangClick() {
    fields_.showPage(Page::Ulang);
}

void TFormMain::MenuUrutClick() {
    fields_.showPage(Page::Urut);
}

// A checkable command toggles itself before its handler runs: the handler
// sets both marks, so choosing the checked command leaves it checked.
void TFormMain::MenuRataTengahClick() {
    fields_.setChecked(menu::MenuRataKiri, false);
    fields_.setChecked(menu::MenuRataTengah, true);
}

void TFormMain::MenuRataKiriClick() {
    fields_.setChecked(menu::MenuRataTengah, false);
    fields_.setChecked(menu::MenuRataKiri, true);
}

void TFormMain::MenuKertas58Click() {
    showSaveNote(paperChoice_.choose(check::kPaper58));
}

void TFormMain::MenuKertas80Click() {
    showSaveNote(paperChoice_.choose(check::kPaper80));
}

// A save that had to drop lines of kalvor.ini says so; it did save.
void TFormMain::showSaveNote(const std::string& note) {
    if (!note.empty()) {
        dialogs_.showMessage("Informasi", note, MessageIcon::Information);
    }
}

// The profile of the printer the drop-down shows, which the print buttons
// may not print on yet: the status line says which they use.
void TFormMain::MenuPengaturanPrinterClick() {
    if (printer_.Printers().empty()) {
        printerChoice_.readAgain();  // one may have been added since
    }
    const std::string printer = toUtf8(widgets_.cmbPrinter->currentText());
    if (printer.empty()) {
        dialogs_.showMessage("Informasi",
                             printer_.Printers().empty() ? kNoPrinterYet : "Pilih printer dahulu",
                             MessageIcon::Information);
        return;
    }
    if (const auto edited =
            PrinterProfileDialog::edit(printer, profileChoice_.profileOf(printer), this)) {
        showSaveNote(profileChoice_.save(printer, *edited));
        statusLine_->readPrinter();
        refreshPreview();
        proposeNarrowerBars(*edited);
    }
}

// A stock chosen too narrow for the showing page's barcode, where narrower
// bars would fit (a 25 mm label and EAN 13): the window offers them.
void TFormMain::proposeNarrowerBars(const PrinterProfile& profile) {
    const Page page = fields_.page();
    const std::optional<int> narrow = check::narrowerToPropose(shownRun(fields_, page), profile);
    if (narrow && dialogs_.confirm("Konfirmasi",
                                   "Barcode lebih lebar dari label ini. Kecilkan "
                                   "Lebar ke " +
                                       std::to_string(*narrow) + "?")) {
        fields_.setText(modeFields(page).width, std::to_string(*narrow));
    }
}

void TFormMain::MenuKeluarClick() {
    close();
}

void TFormMain::MenuAboutClick() {
    dialogs_.showMessage(
        "Informasi",
        aboutText(today_().year(), layoutName(builtLayout()), store_.defaultFile().parent_path()),
        MessageIcon::Information);
}

void TFormMain::edkodeKeyPress(QObject* /*Sender*/, char32_t& Key) {
    filterCodeKey(fields_.text(field::cbxtipe), Key);
}

void TFormMain::edkodeUrutKeyPress(QObject* /*Sender*/, char32_t& Key) {
    filterDigitKey(Key);
}

void TFormMain::cbxtipeChange(QObject* /*Sender*/) {
    applyCodeLimit(fields_, field::cbxtipe, field::edkode);
}

void TFormMain::cbxtipeUrutChange(QObject* /*Sender*/) {
    applyCodeLimit(fields_, field::cbxtipeUrut, field::edkodeUrut);
}

}  // namespace kalvor
