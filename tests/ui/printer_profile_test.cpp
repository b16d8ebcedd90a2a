// "Pengaturan Printer...": the dialog typed as a user does (a common stock, a
// custom one, Escape and Batal), the profile kept in kalvor.ini for the
// printer the drop-down shows, named on the status line and used by the next
// print; a printer without a profile prints exactly the ESC/POS of before.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "printing/escpos_labels.h"
#include "printing/label_run.h"
#include "settings/printer_profile_setting.h"
#include "ui/kalvor_application.h"
#include "ui/printer_profile_dialog.h"
#include "ui/status_line.h"
#include "window_rig.h"

using kalvor::PrinterLanguage;
using kalvor::PrinterProfile;
using kalvor::PrinterProfileDialog;
using kalvor::PrinterProfileSetting;
using kalvor::StockKind;
using kalvor::TFormMain;
using kalvor::testing::WindowRig;

namespace {

// Runs `typing` in the dialog the command opens, once it shows (the command
// may read the printer list first, the window painting meanwhile).
void inProfileDialog(TFormMain& w, const std::function<void(PrinterProfileDialog&)>& typing) {
    bool typed = false;
    QTimer waiting;
    waiting.setInterval(0);
    QObject::connect(&waiting, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PrinterProfileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        waiting.stop();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        typing(*dialog);
        typed = true;
        if (dialog->isVisible()) {
            dialog->reject();  // a failed step leaves no dialog open
        }
    });
    waiting.start();
    w.findChild<QAction*>("MenuPengaturanPrinter")->trigger();
    waiting.stop();
    QVERIFY(typed);
}

template <typename Widget>
Widget* field(QWidget& dialog, const char* name) {
    auto* widget = dialog.findChild<Widget*>(name);
    if (widget == nullptr) {
        qFatal("no %s", name);
    }
    return widget;
}

// Down on a closed drop-down moves to the next entry, as a user's key does.
void pressDown(QComboBox* box, int times) {
    box->setFocus();
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(box, Qt::Key_Down);
    }
}

// Tab into a number field selects its text (the spin box does that itself);
// typing replaces it.
void typeInto(QDoubleSpinBox* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, text);
}

int stockEntry(QComboBox* stock, const QString& caption) {
    const int entry = stock->findText(caption);
    if (entry < 0) {
        qFatal("no stock %s", qPrintable(caption));
    }
    return entry;
}

QString statusLine(TFormMain& w) {
    return QString::fromStdString(w.findChild<kalvor::StatusLine*>()->printerShown().text);
}

}  // namespace

class PrinterProfileTest : public QObject {
    Q_OBJECT

  private slots:
    void aCommonStockIsChosenByKeyboard() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            QCOMPARE(field<QLabel>(dialog, "lblPrinterProfile")->text(), "Printer: Label");
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            QCOMPARE(stock->currentText(), PrinterProfileDialog::kRollEntry);
            pressDown(stock, stockEntry(stock, "Label 40 x 30 mm"));
            QCOMPARE(stock->currentText(), "Label 40 x 30 mm");
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), 1);
            QVERIFY(!field<QCheckBox>(dialog, "cbUmpan")->isEnabled());  // ESC/POS only
            QTest::keyClick(field<QComboBox>(dialog, "cmbBahasa"), Qt::Key_Return);
        });
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QCOMPARE(kept->language, PrinterLanguage::Tspl);
        QCOMPARE(kept->stock.widthMm, 40.0);
        QCOMPARE(kept->stock.heightMm, 30.0);
        QCOMPARE(kept->stock.kind, StockKind::Gap);
        QVERIFY(!PrinterProfileSetting(rig.file("kalvor.ini")).load("Office"));
        QTRY_VERIFY2(statusLine(w).startsWith("Label: TSPL, 40 x 30 mm, "),
                     qPrintable(statusLine(w)));
        // The next print is a TSPL job for that stock.
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY2(rig.log->jobs.at(0).starts_with("SIZE 40 mm,30 mm\r\nGAP 2 mm,0\r\n"),
                 rig.log->jobs.at(0).c_str());
    }

    // ZPL, two entries down, takes label stock with its columns, as TSPL does.
    void zplIsChosenByKeyboard() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            pressDown(stock, stockEntry(stock, "Label 33 x 15 mm, 3 kolom"));
            auto* language = field<QComboBox>(dialog, "cmbBahasa");
            pressDown(language, 2);
            QCOMPARE(language->currentText(), "ZPL");
            QVERIFY(field<QSpinBox>(dialog, "edKolom")->isEnabled());
            QVERIFY(!field<QCheckBox>(dialog, "cbUmpan")->isEnabled());  // ESC/POS only
            QTest::keyClick(language, Qt::Key_Return);
        });
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QCOMPARE(kept->language, PrinterLanguage::Zpl);
        QCOMPARE(kept->stock, kalvor::kStockPresets[0].stock);
        QTRY_VERIFY2(statusLine(w).startsWith("Label: ZPL, 33 x 15 mm, 3 kolom, "),
                     qPrintable(statusLine(w)));
        // The next print is a ZPL job for that stock: three 33 mm labels and
        // two 2 mm gaps, 823 dots; 15 mm, 120.
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY2(rig.log->jobs.at(0).starts_with("^XA^CI28^PW823^LL120^LH0,0^MNY\n"),
                 rig.log->jobs.at(0).c_str());
    }

    void sizesTypedOverACommonStockAreACustomStock() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            pressDown(stock, stockEntry(stock, "Label 33 x 15 mm, 3 kolom"));
            typeInto(field<QDoubleSpinBox>(dialog, "edLebarLabel"), "35");
            QCOMPARE(stock->currentText(), PrinterProfileDialog::kCustomEntry);
            typeInto(field<QDoubleSpinBox>(dialog, "edTinggiLabel"), "22");
            QTest::mouseClick(field<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        });
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QCOMPARE(kept->stock.widthMm, 35.0);
        QCOMPARE(kept->stock.heightMm, 22.0);
        // A receipt printer prints one label under another.
        QCOMPARE(kept->stock.across, 1);
        QCOMPARE(kept->language, PrinterLanguage::EscPos);
    }

    void aLabelPrinterKeepsItsColumns() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            pressDown(stock, stockEntry(stock, "Label 33 x 15 mm, 3 kolom"));
            QVERIFY(!field<QSpinBox>(dialog, "edKolom")->isEnabled());  // ESC/POS
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), 1);
            QVERIFY(field<QSpinBox>(dialog, "edKolom")->isEnabled());
            typeInto(field<QDoubleSpinBox>(dialog, "edTinggiLabel"), "20");
            QTest::keyClick(field<QDoubleSpinBox>(dialog, "edTinggiLabel"), Qt::Key_Return);
        });
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QCOMPARE(kept->stock.across, 3);  // what was not typed over stays the stock's
        QCOMPARE(kept->stock.heightMm, 20.0);
        QCOMPARE(kept->stock.columnGapMm, 2.0);
    }

    // "Cetak barcode sebagai gambar" by keyboard: Tab from the code page to
    // it, Space ticks it, Return is OK; the next print sends pictures.
    void thePictureFormIsTickedByKeyboard_data() {
        QTest::addColumn<int>("language");  // entries down from ESC/POS
        QTest::addColumn<QByteArray>("starts");
        QTest::addColumn<QByteArray>("holds");
        QTest::newRow("ESC/POS") << 0 << QByteArray("\x1D\x76\x30\x00\x48\x00", 6)
                                 << QByteArray("\x1D\x76\x30", 3);
        QTest::newRow("TSPL") << 1 << QByteArray("SIZE 80 mm,") << QByteArray("\r\nBITMAP 0,0,");
    }
    void thePictureFormIsTickedByKeyboard() {
        QFETCH(int, language);
        QFETCH(QByteArray, starts);
        QFETCH(QByteArray, holds);
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [language](PrinterProfileDialog& dialog) {
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), language);
            auto* picture = field<QCheckBox>(dialog, "cbGambar");
            QCOMPARE(picture->text().remove('&'), "Cetak barcode sebagai gambar");
            QVERIFY(picture->isEnabled());
            QVERIFY(!picture->isChecked());
            field<QComboBox>(dialog, "cmbHalamanKode")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), picture);
            QTest::keyClick(picture, Qt::Key_Space);
            QVERIFY(picture->isChecked());
            QTest::keyClick(picture, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        });
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QVERIFY(kept->pictureForm);
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        const std::string& job = rig.log->jobs.at(0);
        QVERIFY2(job.starts_with(starts.toStdString()), job.substr(0, 40).c_str());
        QVERIFY(job.find(holds.toStdString()) != std::string::npos);
        // The next dialog shows it ticked.
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            QVERIFY(field<QCheckBox>(dialog, "cbGambar")->isChecked());
            QTest::keyClick(field<QCheckBox>(dialog, "cbGambar"), Qt::Key_Escape);
        });
    }

    // Tab walks the form top to bottom, as it reads, whichever fields the
    // language leaves enabled.
    void tabGoesDownTheForm_data() {
        QTest::addColumn<int>("language");  // entries down from ESC/POS
        QTest::newRow("ESC/POS") << 0;
        QTest::newRow("TSPL") << 1;
    }
    void tabGoesDownTheForm() {
        QFETCH(int, language);
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [language](PrinterProfileDialog& dialog) {
            auto* first = field<QComboBox>(dialog, "cmbBahasa");
            pressDown(first, language);
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            pressDown(stock, stockEntry(stock, "Label 40 x 30 mm"));
            first->setFocus(Qt::TabFocusReason);
            int top = -1;
            for (QWidget* focus = first; focus != field<QPushButton>(dialog, "btnOK");) {
                const int y = focus->mapTo(&dialog, QPoint(0, 0)).y();
                QVERIFY2(y > top, qPrintable(focus->objectName()));
                top = y;
                QTest::keyClick(focus, Qt::Key_Tab);
                focus = QApplication::focusWidget();
                QVERIFY(focus != first);
            }
            dialog.reject();
        });
    }

    void escapeKeepsThePictureFormUnticked() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            auto* picture = field<QCheckBox>(dialog, "cbGambar");
            picture->setFocus(Qt::TabFocusReason);
            QTest::keyClick(picture, Qt::Key_Space);
            QVERIFY(picture->isChecked());
            QTest::keyClick(picture, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(!PrinterProfileSetting(rig.file("kalvor.ini")).load("Label"));
    }

    // The box is offered for the languages with a picture command the
    // program writes, and for no other.
    void thePictureFormIsOfferedForEscPosAndTsplOnly() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            auto* languages = field<QComboBox>(dialog, "cmbBahasa");
            auto* picture = field<QCheckBox>(dialog, "cbGambar");
            for (int entry = 0; entry < languages->count(); ++entry) {
                languages->setCurrentIndex(entry);
                const auto language = kalvor::kPrinterLanguages.at(static_cast<std::size_t>(entry));
                const bool offered = language.language == PrinterLanguage::EscPos ||
                                     language.language == PrinterLanguage::Tspl;
                QCOMPARE(picture->isEnabled(), offered);
                picture->setChecked(true);
                QCOMPARE(dialog.profile().pictureForm, offered);
            }
        });
    }

    // A page the language has no command for is skipped by the keyboard and
    // left when the language changes; the kept page is what the job selects.
    void theCodePageIsChosenAmongTheLanguagesOwn() {
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            auto* page = field<QComboBox>(dialog, "cmbHalamanKode");
            QCOMPARE(page->currentText(), "UTF-8 (apa adanya)");
            pressDown(page, 2);
            QCOMPARE(page->currentText(), "PC858");  // ESC t 19
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), 1);
            QCOMPARE(page->currentText(), "UTF-8 (apa adanya)");  // TSPL has no PC858
            pressDown(page, 2);
            QCOMPARE(page->currentText(), "Windows-1252");
            QTest::keyClick(page, Qt::Key_Return);
        });
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QCOMPARE(kept->language, PrinterLanguage::Tspl);
        QCOMPARE(kept->codePage, kalvor::CodePage::Windows1252);
        QTRY_VERIFY2(statusLine(w).startsWith("Label: TSPL, kertas 80 mm, Windows-1252, "),
                     qPrintable(statusLine(w)));
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY2(
            rig.log->jobs.at(0).find("REFERENCE 0,0\r\nCODEPAGE 1252\r\n") != std::string::npos,
            rig.log->jobs.at(0).c_str());
    }

    // Millimetres read and shown in the user's notation: a decimal comma in
    // Indonesian, a point in English; either mark typed is the decimal one,
    // never a thousands separator that makes 2,5 mm 25 mm.
    void millimetresFollowTheUsersLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("width");  // the stock's, as the dialog shows it
        QTest::newRow("Indonesian, comma") << "id_ID"
                                           << "2,5"
                                           << "2,5"
                                           << "40,0";
        QTest::newRow("Indonesian, point") << "id_ID"
                                           << "2.5"
                                           << "2,5"
                                           << "40,0";
        QTest::newRow("English, point") << "en_US"
                                        << "2.5"
                                        << "2.5"
                                        << "40.0";
        QTest::newRow("English, comma") << "en_US"
                                        << "2,5"
                                        << "2.5"
                                        << "40.0";
    }
    void millimetresFollowTheUsersLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, width);
        QLocale::setDefault(QLocale(locale));
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [&](PrinterProfileDialog& dialog) {
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            pressDown(stock, stockEntry(stock, "Label 40 x 30 mm"));
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), 1);
            auto* gap = field<QDoubleSpinBox>(dialog, "edCelah");
            typeInto(gap, typed);
            QCOMPARE(gap->cleanText(), shown);
            QCOMPARE(gap->value(), 2.5);
            QCOMPARE(field<QDoubleSpinBox>(dialog, "edLebarLabel")->cleanText(), width);
            QTest::keyClick(gap, Qt::Key_Return);
        });
        QLocale::setDefault(QLocale::c());
        const auto kept = PrinterProfileSetting(rig.file("kalvor.ini")).load("Label");
        QVERIFY(kept.has_value());
        QCOMPARE(kept->stock.gapMm, 2.5);
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QVERIFY2(rig.log->jobs.at(0).starts_with("SIZE 40 mm,30 mm\r\nGAP 2.5 mm,0\r\n"),
                 rig.log->jobs.at(0).c_str());
    }

    // A stock wider than the printer prints (all labels across, their gaps
    // and the shift) is refused with the figures: OK and Return do nothing.
    void aStockWiderThanThePrinterPrintsIsRefused_data() {
        QTest::addColumn<int>("languageDown");  // 0 ESC/POS, 1 TSPL, 2 ZPL
        QTest::addColumn<int>("dpiDown");       // 0 203 dpi, 1 300 dpi
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("width");                // typed over the stock's, when not empty
        QTest::addColumn<QString>("refusal");              // empty: accepted
        const QString four = "Label 25 x 15 mm, 4 kolom";  // 4 x 25 + 3 x 2 = 106 mm
        QTest::newRow("TSPL 203 dpi, 106 mm") << 1 << 0 << four << ""
                                              << "";
        QTest::newRow("TSPL 300 dpi, 106 mm")
            << 1 << 1 << four << ""
            << "Terlalu lebar: kertas/label 106 mm (semua kolom, celah dan geser) melebihi "
               "lebar cetak printer TSPL 300 dpi, 105.7 mm. Kecilkan lebar label, kolom, celah "
               "atau geser.";
        QTest::newRow("ZPL 203 dpi, 106 mm")
            << 2 << 0 << four << ""
            << "Terlalu lebar: kertas/label 106 mm (semua kolom, celah dan geser) melebihi "
               "lebar cetak printer ZPL 203 dpi, 104 mm. Kecilkan lebar label, kolom, celah "
               "atau geser.";
        QTest::newRow("ZPL 203 dpi, 104 mm") << 2 << 0 << "Label 40 x 30 mm"
                                             << "104"
                                             << "";
        QTest::newRow("ESC/POS, 90 mm")
            << 0 << 0 << "Label 40 x 30 mm"
            << "90"
            << "Terlalu lebar: kertas/label 90 mm (semua kolom, celah dan geser) melebihi "
               "lebar cetak printer ESC/POS 203 dpi, 80 mm. Kecilkan lebar label, kolom, celah "
               "atau geser.";
    }
    void aStockWiderThanThePrinterPrintsIsRefused() {
        QFETCH(int, languageDown);
        QFETCH(int, dpiDown);
        QFETCH(QString, stock);
        QFETCH(QString, width);
        QFETCH(QString, refusal);
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [&](PrinterProfileDialog& dialog) {
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), languageDown);
            pressDown(field<QComboBox>(dialog, "cmbResolusi"), dpiDown);
            auto* stocks = field<QComboBox>(dialog, "cmbStok");
            pressDown(stocks, stockEntry(stocks, stock));
            auto* widthBox = field<QDoubleSpinBox>(dialog, "edLebarLabel");
            if (!width.isEmpty()) {
                typeInto(widthBox, width);
            }
            QCOMPARE(field<QLabel>(dialog, "lblPeringatan")->text(), refusal);
            QCOMPARE(field<QPushButton>(dialog, "btnOK")->isEnabled(), refusal.isEmpty());
            QTest::keyClick(widthBox, Qt::Key_Return);
            QCOMPARE(dialog.isVisible(), !refusal.isEmpty());
        });
        QCOMPARE(PrinterProfileSetting(rig.file("kalvor.ini")).load("Label").has_value(),
                 refusal.isEmpty());
    }

    // The default set-up's EAN 13 at the default module width is 28.3 mm with
    // its quiet zones: choosing 25 mm labels offers the width that fits, and
    // a Yes sets Lebar, which the next job prints with.
    void aStockTooNarrowForTheBarcodeOffersNarrowerBars_data() {
        QTest::addColumn<QString>("stock");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");  // empty: none asked
        QTest::addColumn<QString>("width");     // Lebar afterwards
        const QString question = "Barcode lebih lebar dari label ini. Kecilkan Lebar ke 1?";
        QTest::newRow("25 mm, Yes") << "Label 25 x 15 mm, 4 kolom" << true << question << "1";
        QTest::newRow("25 mm, No") << "Label 25 x 15 mm, 4 kolom" << false << question << "0";
        QTest::newRow("40 mm fits") << "Label 40 x 30 mm" << true << ""
                                    << "0";
    }
    void aStockTooNarrowForTheBarcodeOffersNarrowerBars() {
        QFETCH(QString, stock);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QString, width);
        WindowRig rig;
        TFormMain& w = rig.start();
        rig.dialogs.answers.push_back(yes);
        inProfileDialog(w, [&](PrinterProfileDialog& dialog) {
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), 1);  // TSPL, 203 dpi
            auto* stocks = field<QComboBox>(dialog, "cmbStok");
            pressDown(stocks, stockEntry(stocks, stock));
            QTest::keyClick(stocks, Qt::Key_Return);
        });
        QStringList asked;
        for (const auto& shown : rig.dialogs.shown) {
            if (shown.kind == "confirm") {
                asked << QString::fromStdString(shown.text);
            }
        }
        QCOMPARE(asked, question.isEmpty() ? QStringList() : QStringList{question});
        QCOMPARE(w.findChild<QLineEdit*>("edLebar")->text(), width);
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        // BARCODE's narrow and wide elements, then the data without its digit.
        const std::string narrow = width == "1" ? "1" : "2";
        const std::string bars = "," + narrow + "," + narrow + ",\"899523270042\"";
        QVERIFY2(rig.log->jobs.at(0).find(bars) != std::string::npos, rig.log->jobs.at(0).c_str());
    }

    // Each language says which printers speak it.
    void theLanguageSaysWhichPrintersSpeakIt_data() {
        QTest::addColumn<int>("languageDown");
        QTest::addColumn<QString>("printers");
        QTest::newRow("ESC/POS") << 0 << "Epson";
        QTest::newRow("TSPL") << 1 << "TSC";
        QTest::newRow("ZPL") << 2 << "Zebra";
    }
    void theLanguageSaysWhichPrintersSpeakIt() {
        QFETCH(int, languageDown);
        QFETCH(QString, printers);
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [&](PrinterProfileDialog& dialog) {
            auto* language = field<QComboBox>(dialog, "cmbBahasa");
            pressDown(language, languageDown);
            const QString hint = field<QLabel>(dialog, "lblBahasaPetunjuk")->text();
            QVERIFY2(hint.startsWith(language->currentText() + ": ") && hint.contains(printers),
                     qPrintable(hint));
            QCOMPARE(language->toolTip(), hint);
            dialog.reject();
        });
    }

    // No printer to set up: the command says what to do and opens no
    // dialog; once a printer is added it sets that one up.
    void withoutAPrinterTheCommandSaysWhatToDo() {
        WindowRig rig(std::vector<std::string>{});
        TFormMain& w = rig.start();
        w.findChild<QAction*>("MenuPengaturanPrinter")->trigger();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(rig.dialogs.shown.size(), std::size_t(1));
        QVERIFY2(rig.dialogs.shown.at(0).text.starts_with(
                     "Belum ada printer: tambahkan printer di pengaturan printer sistem"),
                 rig.dialogs.shown.at(0).text.c_str());
        rig.status->set([&](auto&) { rig.log->printers = {"Kasir"}; });
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            QCOMPARE(field<QLabel>(dialog, "lblPrinterProfile")->text(), "Printer: Kasir");
            dialog.reject();
        });
        QCOMPARE(rig.dialogs.shown.size(), std::size_t(1));
    }

    // An emptied drop-down names no printer: choose one.
    void anEmptiedPrinterNameAsksForAChoice() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.findChild<QComboBox*>("cmbPrinter")->setEditText("");
        w.findChild<QAction*>("MenuPengaturanPrinter")->trigger();
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(rig.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(rig.dialogs.shown.at(0).text, std::string("Pilih printer dahulu"));
    }

    void escapeAndBatalKeepNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("languageDown");  // 1 TSPL, 2 ZPL
        QTest::newRow("Escape") << true << 1;
        QTest::newRow("Batal") << false << 1;
        QTest::newRow("EscapeFromZpl") << true << 2;
    }
    void escapeAndBatalKeepNothing() {
        QFETCH(bool, escape);
        QFETCH(int, languageDown);
        WindowRig rig;
        TFormMain& w = rig.start();
        inProfileDialog(w, [escape, languageDown](PrinterProfileDialog& dialog) {
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), languageDown);
            auto* stock = field<QComboBox>(dialog, "cmbStok");
            pressDown(stock, 1);
            if (escape) {
                QTest::keyClick(stock, Qt::Key_Escape);
            } else {
                QTest::mouseClick(field<QPushButton>(dialog, "btnBatal"), Qt::LeftButton);
            }
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(!PrinterProfileSetting(rig.file("kalvor.ini")).load("Label"));
        QVERIFY(!QSettings(QString::fromStdU16String(rig.file("kalvor.ini").u16string()),
                           QSettings::IniFormat)
                     .childGroups()
                     .contains("Profil"));
    }

    // The dialog edits the printer the drop-down shows; the buttons go on
    // printing on the selected one, which has no profile, as before.
    void aPrinterWithoutAProfilePrintsAsBefore() {
        WindowRig rig;
        TFormMain& w = rig.start();
        auto* printers = w.findChild<QComboBox*>("cmbPrinter");
        printers->setCurrentIndex(1);
        inProfileDialog(w, [](PrinterProfileDialog& dialog) {
            QCOMPARE(field<QLabel>(dialog, "lblPrinterProfile")->text(), "Printer: Office");
            pressDown(field<QComboBox>(dialog, "cmbBahasa"), 1);
            dialog.accept();
        });
        QVERIFY(PrinterProfileSetting(rig.file("kalvor.ini")).load("Office").has_value());
        w.fields().setText("edkode", "8995232700427");
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t(1));
        QCOMPARE(rig.log->jobs.at(0),
                 kalvor::composedJob(*kalvor::pageRun(w.fields(), kalvor::Page::Ulang)));
    }

    // What is kept is what the next dialog shows, for the same printer.
    void theNextDialogShowsTheKeptProfile_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("TSPL") << static_cast<int>(PrinterLanguage::Tspl) << "TSPL";
        QTest::newRow("ZPL") << static_cast<int>(PrinterLanguage::Zpl) << "ZPL";
    }
    void theNextDialogShowsTheKeptProfile() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        WindowRig rig;
        PrinterProfile kept;
        kept.language = static_cast<PrinterLanguage>(language);
        kept.dpi = 300;
        kept.stock = kalvor::kStockPresets[0].stock;
        kept.stock.leftOffsetMm = 1.5;
        kept.codePage = kalvor::CodePage::Windows1252;  // a page both languages have
        PrinterProfileSetting(rig.file("kalvor.ini")).save("Label", kept);
        TFormMain& w = rig.start();
        inProfileDialog(w, [&kept, &caption](PrinterProfileDialog& dialog) {
            QCOMPARE(field<QComboBox>(dialog, "cmbStok")->currentText(),
                     QString::fromUtf8(kalvor::kStockPresets[0].caption.data()));
            QCOMPARE(field<QComboBox>(dialog, "cmbResolusi")->currentText(), "300 dpi");
            QCOMPARE(field<QComboBox>(dialog, "cmbBahasa")->currentText(), caption);
            QCOMPARE(dialog.profile(), kept);
            dialog.reject();
        });
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    PrinterProfileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "printer_profile_test.moc"
