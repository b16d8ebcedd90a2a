#include "main.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <utility>

#include "about_text.h"
#include "definition/field_table.h"
#include "definition/symbology.h"
#include "field_input_filter.h"
#include "input_rules.h"
#include "job_preview_window.h"
#include "kalvor_application.h"
#include "main_layout.h"
#include "page_style.h"
#include "preview_band.h"
#include "printer_drop_down.h"
#include "printing/preview/label_preview.h"
#include "printing/print_call.h"
#include "product_list_command.h"
#include "qt_text.h"
#include "set_up_folder.h"
#include "status_line.h"

namespace kalvor {

const FileDialogSpec TFormMain::OpenDialog1{"Data Definisi", "*.str", "str", ""};
const FileDialogSpec TFormMain::SaveDialog1{"Data Definisi", "*.str", "str", "defcfg.str"};

namespace {

constexpr int kFontPixels = 11;

// A caption wider than its box in the window's font is narrowed a little,
// never cut.
void fitCaption(QLabel* label, int width) {
    QFont font = label->font();
    for (int stretch = 100; stretch >= 80; stretch -= 2) {
        font.setStretch(stretch);
        if (QFontMetrics(font).tightBoundingRect(label->text()).width() <= width) {
            break;
        }
    }
    label->setFont(font);
}

// Runs `action`, then `after`, also when the action fails.
template <typename Action, typename After>
void thenAlways(Action action, After after) {
    try {
        action();
    } catch (...) {
        after();
        throw;
    }
    after();
}

const ControlPlace& placeOf(std::string_view name) {
    for (const ControlPlace& place : windowPlaces()) {
        if (place.name == name) {
            return place;
        }
    }
    throw std::out_of_range("No place for \"" + std::string(name) + "\"");
}

// Runs a command; its failure goes to the general error report rather than
// unwinding through the toolkit.
template <typename Command>
auto guarded(Command command) {
    return [command]() {
        try {
            command();
        } catch (const std::exception& failure) {
            KalvorApplication::deliverFailure(failure.what());
        }
    };
}

}  // namespace

TFormMain::TFormMain(Printer& printer, DialogService& dialogs,
                     std::filesystem::path executableFolder, Clock today,
                     std::unique_ptr<SpoolerBackend> statusReader, QWidget* parent)
    : QMainWindow(parent),
      printer_(printer),
      dialogs_(dialogs),
      today_(std::move(today)),
      store_(*this, dialogs, std::move(executableFolder)),
      composer_(*this, printer),
      paperSetting_(store_.defaultFile().parent_path() / PaperSetting::kFileName),
      paper_(paperSetting_.load()) {
    setObjectName("FormMain");
    buildWindow();
    statusLine_ = new StatusLine(printer_, std::move(statusReader), centralWidget());
    statusLine_->setGeometry(placeOf("lblStatus").geometry);
    buildMenu();
    connectHandlers();
    attachInputRules();
    followChangesInPreview();
    FormCreate();
}

void TFormMain::buildWindow() {
    setWindowTitle("Kalvor Produk");
    // The layout is measured in pixels for an 11-pixel sans-serif font; every
    // caption fits its box in it.
    QFont small = font();
    small.setFamilies({"Segoe UI", "Liberation Sans", "Arial"});
    small.setPixelSize(kFontPixels);
    setFont(small);
    // A fixed single border with the window menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setFixedSize(kClientSize);
    setCentralWidget(client);

    PageControl1 = new QTabWidget(client);
    PageControl1->setObjectName("PageControl1");
    auto* pageStyle = new PageStyle(kPageClientSize);
    pageStyle->setParent(PageControl1);
    PageControl1->setStyle(pageStyle);
    tabUlang = buildPage("tabUlang", ulangPlaces());
    tabUrut = buildPage("tabUrut", urutPlaces());
    PageControl1->addTab(tabUlang, "Ulang");
    PageControl1->addTab(tabUrut, "Urut");

    band_ = new PreviewBand(client);
    connect(band_, &PreviewBand::wholeJobWanted, this, guarded([this] { showWholeJob(); }));
    (new QLabel(client))->setObjectName("lblPrinter");
    cmbPrinter = new PrinterDropDown(client);
    cmbPrinter->setObjectName("cmbPrinter");
    cmbPrinter->beforeShowingList(guarded([this] { readPrinterListAgain(); }));
    cmbPrinter->setEditable(true);
    cmbPrinter->setInsertPolicy(QComboBox::NoInsert);
    for (const ControlPlace& place : windowPlaces()) {
        auto* widget = client->findChild<QWidget*>(toQString(place.name));
        if (widget == nullptr) {
            continue;  // the status line is made once the window stands
        }
        widget->setGeometry(place.geometry);
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(toQString(place.caption));
        }
    }
    QWidget::setTabOrder(PageControl1, cmbPrinter);

    for (const FieldSpec& spec : fieldTable()) {
        if (spec.kind == FieldKind::Choice) {
            for (std::string_view entry : choiceEntries(spec.name)) {
                choice(spec.name)->addItem(toQString(entry));
            }
        }
        setText(spec.name, spec.initial);
    }
}

QWidget* TFormMain::buildPage(const QString& name, std::span<const ControlPlace> places) {
    auto* page = new QWidget(PageControl1);  // takes the window's font at once
    page->setObjectName(name);
    QWidget* previous = nullptr;
    for (const ControlPlace& place : places) {
        QWidget* widget = nullptr;
        if (place.name.starts_with("lbl")) {
            auto* label = new QLabel(toQString(place.caption), page);
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            fitCaption(label, place.geometry.width());
            widget = label;
        } else if (place.name.starts_with("cbx")) {
            widget = new QComboBox(page);
        } else if (place.name.starts_with("ed")) {
            widget = new QLineEdit(page);
        } else {
            widget = new QPushButton(toQString(place.caption), page);
        }
        widget->setObjectName(toQString(place.name));
        widget->setGeometry(place.geometry);
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    return page;
}

QAction* TFormMain::addCommand(QMenu* menu, const char* name, const char* caption,
                               void (TFormMain::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
    return action;
}

void TFormMain::buildMenu() {
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("MenuFile");
    addCommand(file, "MenuBuka", "Buka", &TFormMain::MenuBukaClick);
    addCommand(file, "MenuSimpan", "Simpan", &TFormMain::MenuSimpanClick);
    addCommand(file, "MenuCetak", "Cetak", &TFormMain::MenuCetakClick);
    addCommand(file, "MenuCetakDaftar", "Cetak Daftar Produk...", &TFormMain::MenuCetakDaftarClick);
    file->addSeparator();
    addCommand(file, "MenuUlang", "Mode Ulang", &TFormMain::MenuUlangClick);
    addCommand(file, "MenuUrut", "Mode Urut", &TFormMain::MenuUrutClick);
    file->addSeparator();
    addCommand(file, "MenuRataTengah", "Rata Tengah", &TFormMain::MenuRataTengahClick)
        ->setCheckable(true);
    addCommand(file, "MenuRataKiri", "Rata Kiri", &TFormMain::MenuRataKiriClick)
        ->setCheckable(true);
    file->addSeparator();
    addCommand(file, "MenuKertas58", "Kertas 58 mm", &TFormMain::MenuKertas58Click)
        ->setCheckable(true);
    addCommand(file, "MenuKertas80", "Kertas 80 mm", &TFormMain::MenuKertas80Click)
        ->setCheckable(true);
    showPaper();
    file->addSeparator();
    addCommand(file, "MenuKeluar", "Keluar", &TFormMain::MenuKeluarClick);
    QMenu* help = menuBar()->addMenu("Bantuan");
    help->setObjectName("MenuBantuan");
    addCommand(help, "MenuAbout", "Tentang Program", &TFormMain::MenuAboutClick);

    // The client area keeps its size below the menu bar.
    setFixedSize(kClientSize.width(), kClientSize.height() + menuBar()->sizeHint().height());
}

void TFormMain::connectHandlers() {
    bbtnCetakUlang = tabUlang->findChild<QPushButton*>("bbtnCetakUlang");
    bbtnCetakUrut = tabUrut->findChild<QPushButton*>("bbtnCetakUrut");
    connect(bbtnCetakUlang, &QPushButton::clicked, this,
            guarded([this] { bbtnCetakUlangClick(); }));
    connect(bbtnCetakUrut, &QPushButton::clicked, this, guarded([this] { bbtnCetakUrutClick(); }));
    connect(cmbPrinter, &QComboBox::currentTextChanged, this,
            guarded([this] { showPrinterChoice(); }));
    // activated: only the user's own choice runs the handlers, never loading.
    QComboBox* cbxtipe = choice(field::cbxtipe);
    QComboBox* cbxtipeUrut = choice(field::cbxtipeUrut);
    connect(cbxtipe, &QComboBox::activated, this,
            guarded([this, cbxtipe] { cbxtipeChange(cbxtipe); }));
    connect(cbxtipeUrut, &QComboBox::activated, this,
            guarded([this, cbxtipeUrut] { cbxtipeUrutChange(cbxtipeUrut); }));
}

void TFormMain::attachInputRules() {
    for (const FieldSpec& spec : fieldTable()) {
        if (spec.kind == FieldKind::Choice) {
            continue;
        }
        QLineEdit* box = edit(spec.name);
        KeyFilter filter;
        if (spec.name == field::edkode) {
            filter = [this, box](char32_t& key) { edkodeKeyPress(box, key); };
        } else if (spec.kind != FieldKind::Text) {
            filter = [this, box](char32_t& key) { edkodeUrutKeyPress(box, key); };
        }
        const std::string name(spec.name);
        new FieldInputFilter(box, std::move(filter), [this, name] { return maxLength(name); });
    }
}

void TFormMain::followChangesInPreview() {
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box != cmbPrinter->lineEdit()) {
            connect(box, &QLineEdit::textChanged, this, &TFormMain::refreshPreview);
        }
    }
    for (std::string_view name : {field::cbxtipe, field::cbxtipeUrut}) {
        connect(choice(name), &QComboBox::currentIndexChanged, this, &TFormMain::refreshPreview);
    }
    for (std::string_view name : {menu::MenuRataKiri, menu::MenuRataTengah}) {
        connect(command(name), &QAction::toggled, this, &TFormMain::refreshPreview);
    }
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormMain::refreshPreview);
}

void TFormMain::refreshPreview() {
    if (previewEnabled_) {
        band_->showPreview(preview::previewFirstLabel(*this, paper_));
    }
}

void TFormMain::showWholeJob() {
    const preview::LabelPreview job = preview::previewJob(*this, paper_);
    auto* window = new JobPreviewWindow(job.printed, job.paper, toQString(job.check), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

QLineEdit* TFormMain::edit(std::string_view field) const {
    auto* widget = findChild<QLineEdit*>(toQString(field));
    if (widget == nullptr) {
        throw std::out_of_range("No edit box named \"" + std::string(field) + "\"");
    }
    return widget;
}

QComboBox* TFormMain::choice(std::string_view field) const {
    auto* widget = findChild<QComboBox*>(toQString(field));
    if (widget == nullptr) {
        throw std::out_of_range("No drop-down named \"" + std::string(field) + "\"");
    }
    return widget;
}

QAction* TFormMain::command(std::string_view name) const {
    auto* action = findChild<QAction*>(toQString(name));
    if (action == nullptr) {
        throw std::out_of_range("No menu command named \"" + std::string(name) + "\"");
    }
    return action;
}

std::string TFormMain::text(std::string_view field) const {
    if (fieldSpec(field).kind == FieldKind::Choice) {
        return toUtf8(choice(field)->currentText());
    }
    const QString shown = edit(field)->text();
    if (const auto set = unshownBytes_.find(field);
        set != unshownBytes_.end() && set->second.shown == shown) {
        return set->second.bytes;
    }
    return toUtf8(shown);
}

void TFormMain::setText(std::string_view field, std::string_view text) {
    if (fieldSpec(field).kind == FieldKind::Choice) {
        QComboBox* box = choice(field);
        const int index = box->findText(toQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            box->setCurrentIndex(index);
        }
        return;
    }
    QLineEdit* box = edit(field);
    const std::string bytes = fittedFieldText(field, text, maxLength(field));
    const QString fitted = toQString(bytes);
    // Bytes that are not UTF-8 (a file from an older editor) cannot be shown
    // as they are; the field keeps them until the user edits it, so that they
    // print and save unchanged.
    unshownBytes_.erase(std::string(field));
    if (toUtf8(fitted) != bytes) {
        unshownBytes_.emplace(field, UnshownBytes{fitted, bytes});
    }
    box->setText(fitted);
}

std::size_t TFormMain::maxLength(std::string_view field) const {
    return limits_.of(field);
}

void TFormMain::setMaxLength(std::string_view field, std::size_t limit) {
    limits_.set(field, limit);
}

bool TFormMain::checked(std::string_view menu) const {
    return command(menu)->isChecked();
}

void TFormMain::setChecked(std::string_view menu, bool on) {
    command(menu)->setChecked(on);
}

Page TFormMain::page() const {
    if (PageControl1->currentWidget() == tabUlang) {
        return Page::Ulang;
    }
    return PageControl1->currentWidget() == tabUrut ? Page::Urut : Page::None;
}

void TFormMain::showPage(Page page) {
    if (page != Page::None) {
        PageControl1->setCurrentWidget(page == Page::Ulang ? tabUlang : tabUrut);
    }
}

// The status line follows every print's job, or says why there is none.
void TFormMain::PrintBarcodeStart(std::string_view TIPE, std::string_view KODE,
                                  std::string_view TINGGI, std::string_view LEBAR) {
    readPrinterListAgain();
    // A run no scanner reads, or that the printer refuses, prints only when
    // the user says so.
    if (const auto reason = preview::unreadableRun(*this, TIPE, KODE, TINGGI, LEBAR, paper_)) {
        if (!dialogs_.confirmDefaultNo(preview::kUnreadableCaption,
                                       preview::unreadableQuestion(*reason))) {
            return;
        }
    }
    thenAlways([&] { composer_.PrintBarcodeStart(TIPE, KODE, TINGGI, LEBAR); },
               [this] { statusLine_->followLastJob(); });
}

void TFormMain::SimpanData() {
    store_.SimpanData();
}

void TFormMain::BukaData(const std::filesystem::path& NAMAFILE) {
    store_.BukaData(NAMAFILE);
}

void TFormMain::FormCreate() {
    showPage(Page::Ulang);
    fillPrinterList();
}

// A list the spooler could not give leaves the drop-down empty, as no printer
// does; the printer object keeps the reason for the first print.
void TFormMain::fillPrinterList() {
    cmbPrinter->setEditText(QString());
    cmbPrinter->clear();
    for (const std::string& name : printer_.Printers()) {
        cmbPrinter->addItem(toQString(name));
    }
    if (cmbPrinter->count() > 0) {
        cmbPrinter->setCurrentIndex(0);
    }
}

// A list that could not be read at start is asked for again when the user
// prints or opens the drop-down, so that a spooler that came back is found.
// A name the user typed meanwhile stays in the drop-down.
void TFormMain::readPrinterListAgain() {
    const QString typed = cmbPrinter->currentText();
    if (!printer_.RetryPrinters()) {
        return;
    }
    fillPrinterList();
    if (!typed.isEmpty()) {
        cmbPrinter->setEditText(typed);
    }
}

// The preview is drawn once the set-up is loaded, not for each loaded line.
void TFormMain::FormShow() {
    const bool preview = std::exchange(previewEnabled_, false);
    try {
        store_.loadAtStart();
    } catch (...) {
        previewEnabled_ = preview;
        throw;
    }
    previewEnabled_ = preview;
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
        store_.SaveAs(*path);
    }
}

int TFormMain::cmbPrinterSelectedIndex() const {
    // The user may have typed a name: the selected entry is the one the text
    // names, as it stands.
    const QString typed = cmbPrinter->currentText();
    const int index = cmbPrinter->currentIndex();
    if (index >= 0 && cmbPrinter->itemText(index) == typed) {
        return index;
    }
    return cmbPrinter->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void TFormMain::MenuCetakDaftarClick() {
    PrintProductListCommand(*this, paper_, printer_, dialogs_, this);
}

void TFormMain::MenuCetakClick() {
    readPrinterListAgain();
    if (printer_.PrinterIndex() != cmbPrinterSelectedIndex()) {
        thenAlways([this] { printer_.SetPrinter(toUtf8(cmbPrinter->currentText())); },
                   [this] {
                       showPrinterChoice();
                       statusLine_->readPrinter();
                   });
    }
    if (page() == Page::Ulang) {
        bbtnCetakUlangClick();
    } else if (page() == Page::Urut) {
        bbtnCetakUrutClick();
    }
}

// The buttons print on the selected printer, not on the one the drop-down
// shows: the line says so while they differ.
void TFormMain::showPrinterChoice() {
    const bool differs = printer_.PrinterIndex() != cmbPrinterSelectedIndex();
    statusLine_->setChosen(differs ? toUtf8(cmbPrinter->currentText()) : std::string());
}

void TFormMain::bbtnCetakUlangClick() {
    if (const auto call = printCallFor(*this, Page::Ulang)) {
        PrintBarcodeStart(call->TIPE, call->KODE, call->TINGGI, call->LEBAR);
    }
}

void TFormMain::bbtnCetakUrutClick() {
    if (const auto call = printCallFor(*this, Page::Urut)) {
        PrintBarcodeStart(call->TIPE, call->KODE, call->TINGGI, call->LEBAR);
    }
}

void TFormMain::MenuUlangClick() {
    showPage(Page::Ulang);
}

void TFormMain::MenuUrutClick() {
    showPage(Page::Urut);
}

// A checkable command toggles itself before its handler runs: the handler
// sets both marks, so choosing the checked command leaves it checked.
void TFormMain::MenuRataTengahClick() {
    setChecked(menu::MenuRataKiri, false);
    setChecked(menu::MenuRataTengah, true);
}

void TFormMain::MenuRataKiriClick() {
    setChecked(menu::MenuRataTengah, false);
    setChecked(menu::MenuRataKiri, true);
}

void TFormMain::MenuKertas58Click() {
    choosePaper(preview::kPaper58);
}

void TFormMain::MenuKertas80Click() {
    choosePaper(preview::kPaper80);
}

// Like the alignment marks: choosing the checked paper leaves it checked.
void TFormMain::choosePaper(const preview::Paper& paper) {
    paper_ = paper;
    showPaper();
    refreshPreview();
    paperSetting_.save(paper);
}

void TFormMain::showPaper() {
    command("MenuKertas58")->setChecked(paper_ == preview::kPaper58);
    command("MenuKertas80")->setChecked(paper_ == preview::kPaper80);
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
    const Symbology* symbology = symbologyByName(text(field::cbxtipe));
    const bool code39 = symbology != nullptr && symbology->id == SymbologyId::Code39;
    if (!(code39 ? isCode39Key(Key) : isDigitKey(Key))) {
        Key = 0;
    } else if (Key >= U'a' && Key <= U'z') {
        Key = Key - U'a' + U'A';
    }
}

void TFormMain::edkodeUrutKeyPress(QObject* /*Sender*/, char32_t& Key) {
    if (!isDigitKey(Key)) {
        Key = 0;
    }
}

void TFormMain::cbxtipeChange(QObject* /*Sender*/) {
    applyCodeLimit(field::cbxtipe, field::edkode);
}

void TFormMain::cbxtipeUrutChange(QObject* /*Sender*/) {
    applyCodeLimit(field::cbxtipeUrut, field::edkodeUrut);
}

// A symbology with a length of its own sets the code field's limit; the
// others leave the limit in force.
void TFormMain::applyCodeLimit(std::string_view symbologyField, std::string_view codeField) {
    const Symbology* symbology = symbologyByName(text(symbologyField));
    if (symbology != nullptr && symbology->codeLimit != 0) {
        setMaxLength(codeField, symbology->codeLimit);
    }
}

}  // namespace kalvor
