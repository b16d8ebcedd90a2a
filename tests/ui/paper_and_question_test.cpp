// The paper choice in the File menu and its INI file, and the question
// before printing a run whose barcode would not scan.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include "printing/label_composer.h"
#include "printing/label_run.h"
#include "printing/preview/printer_model.h"
#include "settings/printer_profile_setting.h"
#include "ui/kalvor_application.h"
#include "ui/preview_band.h"
#include "ui/qt_dialog_service.h"
#include "window_rig.h"

using kalvor::TFormMain;
using kalvor::testing::FakeSpooler;
using kalvor::testing::SpoolerLog;
using kalvor::testing::WindowRig;

class PaperAndQuestionTest : public QObject {
    Q_OBJECT

  private:
    static QAction* action(TFormMain& w, const char* name) { return w.findChild<QAction*>(name); }
    static kalvor::PreviewBand* band(TFormMain& w) {
        return w.findChild<kalvor::PreviewBand*>("PreviewBand");
    }
    static QString ini(const WindowRig& rig) {
        return QString::fromStdU16String(rig.file("kalvor.ini").u16string());
    }

    // What the composer prints for the window's fields, without the window's
    // question: the bytes printing wrote before it asked.
    static std::string composedBytes(TFormMain& w) {
        auto log = std::make_shared<SpoolerLog>();
        log->printers = {"Label"};
        kalvor::Printer printer(std::make_unique<FakeSpooler>(log));
        kalvor::LabelComposer(w.fields(), printer)
            .printRun(*kalvor::pageRun(w.fields(), w.fields().page()));
        return log->jobs.at(0);
    }

    static void setFields(TFormMain& w, const QStringList& fields) {
        for (int i = 0; i + 1 < fields.size(); i += 2) {
            w.fields().setText(fields[i].toStdString(), fields[i + 1].toStdString());
        }
    }

  private slots:
    void paperIs80mmByDefault() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QVERIFY(action(w, "MenuKertas80")->isChecked());
        QVERIFY(!action(w, "MenuKertas58")->isChecked());
        QCOMPARE(band(w)->image().width(), kalvor::preview::kPaper80.width);
    }

    void paperChoiceIsKeptAndDrawn() {
        WindowRig rig;
        {
            TFormMain& w = rig.start();
            action(w, "MenuKertas58")->trigger();
            QVERIFY(action(w, "MenuKertas58")->isChecked());
            QVERIFY(!action(w, "MenuKertas80")->isChecked());
            QCOMPARE(band(w)->image().width(), kalvor::preview::kPaper58.width);
            action(w, "MenuKertas58")->trigger();  // choosing it again keeps it
            QVERIFY(action(w, "MenuKertas58")->isChecked());
        }
        QCOMPARE(QSettings(ini(rig), QSettings::IniFormat).value("Kertas/Lebar").toInt(), 58);
        rig.window.reset();
        TFormMain& again = rig.start();
        QVERIFY(action(again, "MenuKertas58")->isChecked());
        QCOMPARE(band(again)->image().width(), kalvor::preview::kPaper58.width);
        action(again, "MenuKertas80")->trigger();
        QCOMPARE(QSettings(ini(rig), QSettings::IniFormat).value("Kertas/Lebar").toInt(), 80);
    }

    void unknownPaperInTheFileIs80mm() {
        WindowRig rig;
        rig.writeFile("kalvor.ini", "[Kertas]\nLebar=57\n");
        TFormMain& w = rig.start();
        QVERIFY(action(w, "MenuKertas80")->isChecked());
    }

    // A line of kalvor.ini that QSettings cannot read does not make the
    // save a failure: the save says which line it dropped, and the choice is
    // kept.
    void aSaveThatDropsALineSaysSo() {
        WindowRig rig;
        rig.writeFile("kalvor.ini", "[Kertas]\nLebar=80\nsampah\n");
        TFormMain& w = rig.start();
        rig.dialogs.shown.clear();

        action(w, "MenuKertas58")->trigger();

        QCOMPARE(rig.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(rig.dialogs.shown[0].caption), QString("Informasi"));
        const QString text = QString::fromStdString(rig.dialogs.shown[0].text);
        QVERIFY2(text.startsWith("Pilihan kertas disimpan ke \""), qPrintable(text));
        QVERIFY2(text.contains("dibuang atau diperbaiki: baris 3 \"sampah\"."), qPrintable(text));
        QCOMPARE(QSettings(ini(rig), QSettings::IniFormat).value("Kertas/Lebar").toInt(), 58);
    }

    void paperChangesNoPrintedByte() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText("edLebar", "2");
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        action(w, "MenuKertas58")->trigger();
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.log->jobs.size(), std::size_t{2});
        QCOMPARE(rig.log->jobs[1], rig.log->jobs[0]);
    }

    // Fields in pairs (name, text), whether printing asks, and why.
    void question_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("paper58");
        QTest::addColumn<QString>("reason");  // empty: no question
        QTest::newRow("good code") << QStringList{"edLebar", "2"} << false << "";
        QTest::newRow("wrong check digit") << QStringList{"edkode", "8995232700428", "edLebar", "2"}
                                           << false << "Digit cek salah: seharusnya 7";
        QTest::newRow("too short") << QStringList{"edkode", "89952327", "edLebar", "2"} << false
                                   << "EAN 13 perlu 12 atau 13 digit (ada 8)";
        QTest::newRow("codabar without stop")
            << QStringList{"cbxtipe", "Codabar", "edkode", "A123", "edLebar", "2"} << false
            << "Codabar harus diawali dan diakhiri A, B, C atau D";
        QTest::newRow("wider than 80 mm") << QStringList{"edLebar", "7"} << false
                                          << "Barcode lebih lebar dari kertas (665 titik > 576)";
        QTest::newRow("fits 80 mm") << QStringList{"edLebar", "6"} << false << "";
        QTest::newRow("wider than 58 mm") << QStringList{"edLebar", "5"} << true
                                          << "Barcode lebih lebar dari kertas (475 titik > 384)";
        QTest::newRow("height 0") << QStringList{"edtinggi", "0", "edLebar", "2"} << false
                                  << "Tinggi 0 diabaikan printer";
        QTest::newRow("text outside ASCII only warns")
            << QStringList{"edJudulUlang", "Caf\u00e9", "edLebar", "2"} << false << "";
        QTest::newRow("module width 7 only warns")
            << QStringList{"cbxtipe", "EAN 8", "edkode", "5512345", "edLebar", "7"} << false << "";
        QTest::newRow("urut start too wide")
            << QStringList{"edkodeUrut", "100010", "edLebarUrut", "5", "edjmlUrut", "1"} << false
            << "Barcode lebih lebar dari kertas (587 titik > 576)";
        QTest::newRow("urut fits")
            << QStringList{"edkodeUrut", "10", "edLebarUrut", "5"} << false << "";
    }

    void question() {
        QFETCH(QStringList, fields);
        QFETCH(bool, paper58);
        QFETCH(QString, reason);
        for (const bool yes : {true, false}) {
            WindowRig rig;
            TFormMain& w = rig.start();
            if (fields.first().endsWith("Urut")) {
                action(w, "MenuUrut")->trigger();
            }
            if (paper58) {
                action(w, "MenuKertas58")->trigger();
            }
            setFields(w, fields);
            const std::string today = composedBytes(w);
            rig.dialogs.shown.clear();
            rig.dialogs.answers = {yes};
            action(w, "MenuCetak")->trigger();
            if (reason.isEmpty()) {
                QVERIFY(rig.dialogs.shown.empty());
                QCOMPARE(rig.log->jobs.size(), std::size_t{1});
                QCOMPARE(rig.log->jobs[0], today);
                continue;
            }
            QCOMPARE(rig.dialogs.shown.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(rig.dialogs.shown[0].kind), QString("confirm-no"));
            QCOMPARE(QString::fromStdString(rig.dialogs.shown[0].caption), QString("Konfirmasi"));
            QCOMPARE(QString::fromStdString(rig.dialogs.shown[0].text),
                     "Barcode ini tidak akan terbaca: " + reason + ". Tetap cetak?");
            if (yes) {
                QCOMPARE(rig.log->jobs.size(), std::size_t{1});
                QCOMPARE(rig.log->jobs[0], today);
            } else {
                QVERIFY(rig.log->jobs.empty());
                QVERIFY(rig.log->opened.empty() || rig.log->jobTitles.empty());
            }
        }
    }

    // A code read from a file with ZPL's commands in it: the question names
    // the character that goes, and after Yes the printer gets one format of
    // the characters Code 39 encodes.
    void commandsInACodeAreLeftOutAfterYes_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("sent");  // the barcode's data as the job holds it
        const QString reason = "Karakter \"^\" tidak bisa dicetak dalam Code 39: dihapus dari kode";
        QTest::newRow("ESC/POS") << int(kalvor::PrinterLanguage::EscPos)
                                 << "Barcode ini tidak akan terbaca: " + reason + ". Tetap cetak?"
                                 << QString("\x1Dk\x04KVXZXAPQ999XZ");
        QTest::newRow("TSPL") << int(kalvor::PrinterLanguage::Tspl)
                              << "Label ini tidak tercetak seperti yang diketik: " + reason +
                                     ". Tetap cetak?"
                              << QString("\"KVXZXAPQ999XZ\"\r\n");
        QTest::newRow("ZPL") << int(kalvor::PrinterLanguage::Zpl)
                             << "Label ini tidak tercetak seperti yang diketik: " + reason +
                                    ". Tetap cetak?"
                             << QString("^FDKVXZXAPQ999XZ^FS");
    }

    void commandsInACodeAreLeftOutAfterYes() {
        QFETCH(int, language);
        QFETCH(QString, question);
        QFETCH(QString, sent);
        WindowRig rig;
        kalvor::PrinterProfile profile;
        profile.language = static_cast<kalvor::PrinterLanguage>(language);
        if (profile.language != kalvor::PrinterLanguage::EscPos) {
            profile.stock = kalvor::LabelStock{kalvor::StockKind::Gap, 80, 30, 2, 1, 0, 0};
        }
        kalvor::PrinterProfileSetting(rig.file("kalvor.ini")).save("Label", profile);
        TFormMain& w = rig.start();
        auto* symbology = w.findChild<QComboBox*>("cbxtipe");
        symbology->setCurrentIndex(symbology->findText("Code 39"));
        emit symbology->activated(symbology->currentIndex());  // as chosen: its code limit too
        setFields(w, {"edkode", "KV^XZ^XA^PQ999^XZ", "edLebar", "2"});
        rig.dialogs.answers = {true};
        w.findChild<QPushButton*>("bbtnCetakUlang")->click();
        QCOMPARE(rig.dialogs.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(rig.dialogs.shown[0].text), question);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        const std::string& job = rig.log->jobs[0];
        QVERIFY(job.find(sent.toStdString()) != std::string::npos);
        QCOMPARE(job.find('^') != std::string::npos,
                 profile.language == kalvor::PrinterLanguage::Zpl);
        if (profile.language == kalvor::PrinterLanguage::Zpl) {
            QCOMPARE(QString::fromStdString(job).count("^XA"), 1);
            QCOMPARE(QString::fromStdString(job).count("^PQ999"), 0);
        }
    }

    // The real message box: No is the default, and Enter and Escape answer No.
    void questionBoxAnswersNoToEnterAndEscape_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Y") << int(Qt::Key_Y) << true;
    }

    void questionBoxAnswersNoToEnterAndEscape() {
        QFETCH(int, key);
        QFETCH(bool, answer);
        kalvor::QtDialogService dialogs;
        QString shownCaption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            shownCaption = box->windowTitle();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            if (key == Qt::Key_Y) {
                box->button(QMessageBox::Yes)->click();
            } else {
                QTest::keyClick(box, static_cast<Qt::Key>(key));
            }
        });
        QCOMPARE(dialogs.confirmDefaultNo("Konfirmasi", "Tetap cetak?"), answer);
        QCOMPARE(shownCaption, QString("Konfirmasi"));
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    PaperAndQuestionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "paper_and_question_test.moc"
