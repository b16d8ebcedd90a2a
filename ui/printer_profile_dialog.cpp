#include "printer_profile_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <array>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

constexpr std::array kResolutions{203, 300};
constexpr char kProblemColour[] = "#b00000";

// The stock drop-down: the roll, the common stocks, a custom stock.
constexpr int kRollIndex = 0;
constexpr int kFirstPreset = 1;
constexpr int kCustomIndex = kFirstPreset + static_cast<int>(kStockPresets.size());

struct KindEntry {
    StockKind kind;
    const char* caption;
};

constexpr std::array kLabelKinds{
    KindEntry{StockKind::Gap, "Label dengan celah"},
    KindEntry{StockKind::BlackMark, "Label dengan tanda hitam"},
};

// Which printers speak each language, for a user who does not know the word.
struct LanguageHint {
    PrinterLanguage language;
    const char* hint;
};

constexpr std::array kLanguageHints{
    LanguageHint{PrinterLanguage::EscPos,
                 "ESC/POS: printer struk (kasir) 58/80 mm, mis. Epson TM, Xprinter XP-58/XP-80"},
    LanguageHint{PrinterLanguage::Tspl,
                 "TSPL: printer label TSC dan banyak printer label murah (Xprinter XP-3xx, "
                 "Gprinter)"},
    LanguageHint{PrinterLanguage::Zpl, "ZPL: printer label Zebra"},
};

const char* hintOf(PrinterLanguage language) {
    for (const LanguageHint& row : kLanguageHints) {
        if (row.language == language) {
            return row.hint;
        }
    }
    return "";
}

// Millimetres in the user's own notation (a decimal comma in Indonesian);
// a point or a comma typed either way is the decimal mark, never a
// thousands separator, which no label size has.
class MillimetreBox : public QDoubleSpinBox {
  public:
    explicit MillimetreBox(QWidget* parent) : QDoubleSpinBox(parent) {
        QLocale shown = locale();
        shown.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        setLocale(shown);
    }

    QValidator::State validate(QString& text, int& position) const override {
        text = withLocaleMark(text);
        return QDoubleSpinBox::validate(text, position);
    }
    double valueFromText(const QString& text) const override {
        return QDoubleSpinBox::valueFromText(withLocaleMark(text));
    }

  private:
    QString withLocaleMark(QString text) const {
        const QString mark = locale().decimalPoint();
        return text.replace(QLatin1Char('.'), mark).replace(QLatin1Char(','), mark);
    }
};

QDoubleSpinBox* millimetreBox(QWidget* parent, const char* name, double minimum) {
    auto* box = new MillimetreBox(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(minimum, 200);
    box->setSingleStep(0.5);
    box->setSuffix(" mm");
    return box;
}

template <typename Box>
Box* named(Box* box, const char* name) {
    box->setObjectName(name);
    return box;
}

}  // namespace

PrinterProfileDialog::PrinterProfileDialog(const std::string& printer,
                                           const PrinterProfile& profile, QWidget* parent)
    : QDialog(parent), rollWidth_(profile.stock.isLabels() ? 80 : profile.stock.widthMm) {
    setWindowTitle("Pengaturan Printer");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Printer: " + toQString(printer), this);
    title->setObjectName("lblPrinterProfile");
    layout->addWidget(title);
    buildFields();
    auto* buttons = new QDialogButtonBox(this);
    warning_ = new QLabel(this);
    warning_->setObjectName("lblPeringatan");
    warning_->setWordWrap(true);
    warning_->setTextFormat(Qt::PlainText);
    QPalette colours = warning_->palette();
    colours.setColor(QPalette::WindowText, QColor(kProblemColour));
    warning_->setPalette(colours);
    layout->addWidget(warning_);
    ok_ = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok_->setObjectName("btnOK");
    buttons->addButton("&Batal", QDialogButtonBox::RejectRole)->setObjectName("btnBatal");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    showProfile(profile);
}

void PrinterProfileDialog::buildFields() {
    auto* form = new QFormLayout;
    language_ = named(new QComboBox(this), "cmbBahasa");
    for (const PrinterLanguageName& name : kPrinterLanguages) {
        language_->addItem(toQString(name.caption));
    }
    languageHint_ = named(new QLabel(this), "lblBahasaPetunjuk");
    languageHint_->setWordWrap(true);
    dpi_ = named(new QComboBox(this), "cmbResolusi");
    for (const int dpi : kResolutions) {
        dpi_->addItem(QString("%1 dpi").arg(dpi));
    }
    preset_ = named(new QComboBox(this), "cmbStok");
    preset_->addItem(kRollEntry);
    for (const StockPreset& preset : kStockPresets) {
        preset_->addItem(toQString(preset.caption));
    }
    preset_->addItem(kCustomEntry);
    kind_ = named(new QComboBox(this), "cmbJenisLabel");
    for (const KindEntry& kind : kLabelKinds) {
        kind_->addItem(kind.caption);
    }
    width_ = millimetreBox(this, "edLebarLabel", 5);
    height_ = millimetreBox(this, "edTinggiLabel", 5);
    gap_ = millimetreBox(this, "edCelah", 0);
    across_ = named(new QSpinBox(this), "edKolom");
    across_->setRange(1, kMaxAcross);
    columnGap_ = millimetreBox(this, "edCelahKolom", 0);
    offset_ = millimetreBox(this, "edGeser", 0);
    // Made in the order the form shows them: Tab follows it.
    codePage_ = named(new QComboBox(this), "cmbHalamanKode");
    for (const CodePageName& page : codePages()) {
        codePage_->addItem(toQString(page.caption));
    }
    picture_ = named(new QCheckBox("Cetak barcode sebagai ga&mbar", this), "cbGambar");
    picture_->setToolTip(
        "Program menggambar seluruh label dan mengirimnya sebagai gambar: tercetak sama di "
        "setiap printer, juga yang tidak mengenal perintah barcode-nya.");
    feed_ = named(new QCheckBox("&Umpan ke label berikutnya setelah tiap label", this), "cbUmpan");
    cut_ = named(new QCheckBox("&Potong kertas di akhir pekerjaan", this), "cbPotong");

    form->addRow("B&ahasa printer:", language_);
    form->addRow(QString(), languageHint_);
    form->addRow("&Resolusi:", dpi_);
    form->addRow("&Kertas/label:", preset_);
    form->addRow("&Jenis label:", kind_);
    form->addRow("&Lebar label:", width_);
    form->addRow("&Tinggi label:", height_);
    form->addRow("&Celah antarlabel:", gap_);
    form->addRow("&Kolom:", across_);
    form->addRow("C&elah antarkolom:", columnGap_);
    form->addRow("&Geser ke kanan:", offset_);
    form->addRow("&Halaman kode:", codePage_);
    form->addRow(picture_);
    form->addRow(feed_);
    form->addRow(cut_);
    static_cast<QVBoxLayout*>(layout())->addLayout(form);

    connect(preset_, &QComboBox::activated, this, &PrinterProfileDialog::presetChosen);
    connect(language_, &QComboBox::currentIndexChanged, this, &PrinterProfileDialog::enableFields);
    connect(dpi_, &QComboBox::currentIndexChanged, this, &PrinterProfileDialog::checkWidth);
    connect(offset_, &QDoubleSpinBox::valueChanged, this, &PrinterProfileDialog::checkWidth);
    connect(kind_, &QComboBox::currentIndexChanged, this, &PrinterProfileDialog::stockEdited);
    for (QDoubleSpinBox* box : {width_, height_, gap_, columnGap_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &PrinterProfileDialog::stockEdited);
    }
    connect(across_, &QSpinBox::valueChanged, this, &PrinterProfileDialog::stockEdited);
}

void PrinterProfileDialog::showProfile(const PrinterProfile& profile) {
    showing_ = true;
    language_->setCurrentIndex(
        static_cast<int>(&languageName(profile.language) - kPrinterLanguages.data()));
    dpi_->setCurrentIndex(profile.dpi == 300 ? 1 : 0);
    const LabelStock& stock = profile.stock;
    // A roll shows the size of the first common stock, ready to be chosen.
    const LabelStock& sizes = stock.isLabels() ? stock : kStockPresets[2].stock;
    kind_->setCurrentIndex(sizes.kind == StockKind::BlackMark ? 1 : 0);
    width_->setValue(sizes.widthMm);
    height_->setValue(sizes.heightMm);
    gap_->setValue(sizes.gapMm);
    across_->setValue(sizes.across);
    columnGap_->setValue(sizes.columnGapMm);
    offset_->setValue(stock.leftOffsetMm);
    feed_->setChecked(profile.feedToNextLabel);
    cut_->setChecked(profile.cutAtEnd);
    codePage_->setCurrentIndex(
        static_cast<int>(&codePageName(profile.codePage) - codePages().data()));
    picture_->setChecked(profile.pictureForm);
    preset_->setCurrentIndex(presetEntryOf(stock));
    showing_ = false;
    enableFields();
}

void PrinterProfileDialog::presetChosen(int entry) {
    if (entry >= kFirstPreset && entry < kCustomIndex) {
        const LabelStock& stock =
            kStockPresets[static_cast<std::size_t>(entry - kFirstPreset)].stock;
        showing_ = true;
        kind_->setCurrentIndex(stock.kind == StockKind::BlackMark ? 1 : 0);
        width_->setValue(stock.widthMm);
        height_->setValue(stock.heightMm);
        gap_->setValue(stock.gapMm);
        across_->setValue(stock.across);
        columnGap_->setValue(stock.columnGapMm);
        showing_ = false;
    }
    enableFields();
}

// Sizes typed over a common stock make it a custom one.
void PrinterProfileDialog::stockEdited() {
    if (showing_ || preset_->currentIndex() == kRollIndex) {
        return;
    }
    LabelStock typed = stock();
    typed.leftOffsetMm = 0;
    preset_->setCurrentIndex(presetEntryOf(typed));
    enableFields();
}

void PrinterProfileDialog::enableFields() {
    const bool labels = preset_->currentIndex() != kRollIndex;
    for (QWidget* field :
         std::initializer_list<QWidget*>{kind_, width_, height_, gap_, across_, columnGap_}) {
        field->setEnabled(labels);
    }
    // A receipt printer prints one label under another: no columns.
    const PrinterLanguage language = chosenLanguage();
    const bool escPos = language == PrinterLanguage::EscPos;
    across_->setEnabled(labels && !escPos);
    columnGap_->setEnabled(labels && !escPos && across_->value() > 1);
    feed_->setEnabled(escPos && labels);
    cut_->setEnabled(escPos);
    picture_->setEnabled(offersPictureForm(language));
    offerCodePages(language);
    const QString hint = hintOf(language);
    languageHint_->setText(hint);
    language_->setToolTip(hint);
    checkWidth();
}

// A stock wider than the printer prints is refused: what lies past its head
// would not print.
void PrinterProfileDialog::checkWidth() {
    const PrinterProfile shown = profile();
    const LabelStock& stock = shown.stock;
    const double width = stock.fullWidthMm() + stock.leftOffsetMm;
    const double widest = maxPrintWidthMm(shown);
    const bool fits = !stock.isLabels() || width <= widest + 1e-6;
    ok_->setEnabled(fits);
    if (fits) {
        warning_->clear();
        return;
    }
    const QLocale shownIn = width_->locale();
    warning_->setText(
        QString("Terlalu lebar: kertas/label %1 mm (semua kolom, celah dan geser) melebihi lebar "
                "cetak printer %2 %3 dpi, %4 mm. Kecilkan lebar label, kolom, celah atau geser.")
            .arg(shownIn.toString(width, 'f', QLocale::FloatingPointShortest),
                 toQString(languageName(shown.language).caption))
            .arg(shown.dpi)
            .arg(shownIn.toString(widest, 'f', QLocale::FloatingPointShortest)));
}

void PrinterProfileDialog::accept() {
    checkWidth();
    if (ok_->isEnabled()) {
        QDialog::accept();
    }
}

PrinterLanguage PrinterProfileDialog::chosenLanguage() const {
    return kPrinterLanguages[static_cast<std::size_t>(std::max(language_->currentIndex(), 0))]
        .language;
}

// A page the language has no command for stays in the list, greyed, so the
// user sees why it cannot be chosen; choosing that language falls back to
// UTF-8.
void PrinterProfileDialog::offerCodePages(PrinterLanguage language) {
    auto* model = qobject_cast<QStandardItemModel*>(codePage_->model());
    const std::vector<CodePageName>& pages = codePages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        model->item(static_cast<int>(i))->setEnabled(offersCodePage(language, pages[i].page));
    }
    if (!offersCodePage(language,
                        pages[static_cast<std::size_t>(codePage_->currentIndex())].page)) {
        codePage_->setCurrentIndex(0);
    }
}

int PrinterProfileDialog::presetEntryOf(const LabelStock& stock) const {
    if (!stock.isLabels()) {
        return kRollIndex;
    }
    LabelStock sizes = stock;
    sizes.leftOffsetMm = 0;
    for (std::size_t i = 0; i < kStockPresets.size(); ++i) {
        if (kStockPresets[i].stock == sizes) {
            return kFirstPreset + static_cast<int>(i);
        }
    }
    return kCustomIndex;
}

LabelStock PrinterProfileDialog::stock() const {
    LabelStock stock;
    stock.leftOffsetMm = offset_->value();
    if (preset_->currentIndex() == kRollIndex) {
        stock.widthMm = rollWidth_;
        return stock;
    }
    stock.kind = kLabelKinds[static_cast<std::size_t>(kind_->currentIndex())].kind;
    stock.widthMm = width_->value();
    stock.heightMm = height_->value();
    stock.gapMm = gap_->value();
    stock.across = across_->value();
    stock.columnGapMm = stock.across > 1 ? columnGap_->value() : 0;
    return stock;
}

PrinterProfile PrinterProfileDialog::profile() const {
    PrinterProfile profile;
    profile.language = chosenLanguage();
    profile.dpi = kResolutions[static_cast<std::size_t>(dpi_->currentIndex())];
    profile.stock = stock();
    const bool escPos = profile.language == PrinterLanguage::EscPos;
    if (escPos && profile.stock.across > 1) {
        profile.stock.across = 1;
        profile.stock.columnGapMm = 0;
    }
    profile.feedToNextLabel = escPos && profile.stock.isLabels() && feed_->isChecked();
    profile.cutAtEnd = escPos && cut_->isChecked();
    profile.codePage = codePages()[static_cast<std::size_t>(codePage_->currentIndex())].page;
    profile.pictureForm = offersPictureForm(profile.language) && picture_->isChecked();
    return profile;
}

std::optional<PrinterProfile> PrinterProfileDialog::edit(const std::string& printer,
                                                         const PrinterProfile& profile,
                                                         QWidget* parent) {
    PrinterProfileDialog dialog(printer, profile, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.profile();
}

}  // namespace kalvor
