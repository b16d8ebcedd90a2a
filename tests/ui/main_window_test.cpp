#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <algorithm>

#include <sys/stat.h>

#include "settings/set_up_folder.h"
#include "ui/failure_report.h"
#include "ui/kalvor_application.h"
#include "ui/main_layout.h"
#include "ui/qt_dialog_service.h"
#include "window_rig.h"

using kalvor::MessageIcon;
using kalvor::Page;
using kalvor::TFormMain;
using kalvor::testing::WindowRig;

class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    static QLineEdit* edit(TFormMain& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    static QComboBox* combo(TFormMain& w, const char* name) {
        return w.findChild<QComboBox*>(name);
    }
    static QAction* action(TFormMain& w, const char* name) { return w.findChild<QAction*>(name); }
    static QPushButton* button(TFormMain& w, const char* name) {
        return w.findChild<QPushButton*>(name);
    }

  private slots:
    void firstStartCreatesTheDefaultFile() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QCOMPARE(rig.readFile("defcfg.str"), kalvor::testing::defaultDefinitionFile());
        QCOMPARE(combo(w, "cbxtipe")->currentText(), QString("EAN 13"));
        QCOMPARE(edit(w, "edkode")->text(), QString("8995232700427"));
        QCOMPARE(edit(w, "edtinggi")->text(), QString("41"));
        QCOMPARE(edit(w, "edjml")->text(), QString("5"));
        QVERIFY(action(w, "MenuRataKiri")->isChecked());
        QVERIFY(!action(w, "MenuRataTengah")->isChecked());
        QCOMPARE(w.fields().page(), Page::Ulang);
        QVERIFY(rig.dialogs.shown.empty());
    }

    void startLoadsTheDefaultFile() {
        WindowRig rig;
        std::string file = kalvor::testing::defaultDefinitionFile();
        file.replace(file.find("8995232700427"), 13, "4006381333931");
        rig.writeFile("defcfg.str", file);
        TFormMain& w = rig.start();
        QCOMPARE(edit(w, "edkode")->text(), QString("4006381333931"));
        QCOMPARE(rig.readFile("defcfg.str"), file);
    }

    void importFileOverridesOnceAndIsDeleted() {
        WindowRig rig;
        rig.writeFile("defcfg.str", kalvor::testing::defaultDefinitionFile());
        rig.writeFile("debaca.txt", "ULANG\r\nCode 39\r\nabc-1\r\n99\r\n");
        TFormMain& w = rig.start();
        QCOMPARE(combo(w, "cbxtipe")->currentText(), QString("Code 39"));
        QCOMPARE(edit(w, "edkode")->text(), QString("ABC-1"));
        QCOMPARE(edit(w, "edtinggi")->text(), QString("99"));
        QCOMPARE(edit(w, "edjml")->text(), QString("5"));
        QVERIFY(!std::filesystem::exists(rig.file("debaca.txt")));
        QCOMPARE(rig.readFile("defcfg.str"), kalvor::testing::defaultDefinitionFile());
    }

    void fifoAsADefinitionFileDoesNotStopTheStart_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("default file") << "defcfg.str";
        QTest::newRow("import file") << "debaca.txt";
    }

    // Opening a FIFO would wait for a writer that never comes (Qt Test's
    // watchdog ends the test then).
    void fifoAsADefinitionFileDoesNotStopTheStart() {
        QFETCH(QString, name);
        WindowRig rig;
        QCOMPARE(::mkfifo((rig.folder() / name.toStdString()).c_str(), 0644), 0);
        TFormMain& w = rig.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(edit(w, "edkode")->text(), QString("8995232700427"));
        QVERIFY(!std::filesystem::exists(std::filesystem::symlink_status(rig.file("debaca.txt"))));
        QVERIFY(rig.dialogs.shown.empty());
    }

    void bytesThatAreNotUtf8SurviveLoadPrintAndSave() {
        WindowRig rig;
        std::string file = kalvor::testing::defaultDefinitionFile();
        file.replace(file.find("TOLVAN SOFTWARE"), 15, "Caf\xE9");  // Latin-1, not UTF-8
        rig.writeFile("defcfg.str", file);
        TFormMain& w = rig.start();
        QCOMPARE(QByteArray::fromStdString(w.fields().text("edJudulUlang")), QByteArray("Caf\xE9"));
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        QVERIFY(rig.log->jobs.at(0).rfind("Caf\xE9\r\n", 0) == 0);
        w.SimpanData();
        QCOMPARE(rig.readFile("defcfg.str"), file);

        QLineEdit* title = edit(w, "edJudulUlang");
        title->setFocus();
        title->end(false);
        QTest::keyClicks(title, "!");  // an edit makes it the text the user sees
        QCOMPARE(w.fields().text("edJudulUlang"), (title->text()).toStdString());
    }

    void printerListFillsTheDropDown() {
        WindowRig rig({"Label", "Office"});
        TFormMain& w = rig.start();
        QComboBox* printers = combo(w, "cmbPrinter");
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->currentText(), QString("Label"));
        QVERIFY(printers->isEditable());
    }

    void buttonsPrintOnTheSelectedPrinterOnly() {
        WindowRig rig({"Label", "Office"});
        TFormMain& w = rig.start();
        combo(w, "cmbPrinter")->setCurrentIndex(1);
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        QCOMPARE(rig.printer->PrinterIndex(), 0);
        QCOMPARE(QString::fromStdString(rig.log->opened.back()), QString("Label"));

        action(w, "MenuCetak")->trigger();
        QCOMPARE(rig.printer->PrinterIndex(), 1);
        QCOMPARE(QString::fromStdString(rig.log->openPrinter), QString("Office"));
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        QCOMPARE(rig.printer->PrinterIndex(), 1);
        QCOMPARE(rig.log->jobs.size(), std::size_t{3});
        QCOMPARE(rig.log->jobs[0], kalvor::testing::defaultUlangJob());
    }

    void menuPrintSelectsATypedName() {
        WindowRig rig({"Label", "Office"});
        TFormMain& w = rig.start();
        combo(w, "cmbPrinter")->setEditText("office");
        action(w, "MenuCetak")->trigger();
        QCOMPARE(rig.printer->PrinterIndex(), 1);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
    }

    void menuPrintWithAnUnknownNameReportsAndPrintsNothing() {
        kalvor::testing::ScriptedDialogs report;
        auto* app = qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
        int kills = 0;
        app->setFailureHandler([&](std::string_view failure) {
            kalvor::reportFailure(report, failure, [&] { ++kills; });
        });
        WindowRig rig({"Label", "Office"});
        TFormMain& w = rig.start();
        combo(w, "cmbPrinter")->setEditText("Garage");
        action(w, "MenuCetak")->trigger();
        app->setFailureHandler({});
        QCOMPARE(rig.log->jobs.size(), std::size_t{0});
        QCOMPARE(report.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(report.shown[0].text),
                 QString("Printer \"Garage\" doesn't exist.\n\nPress OK to ignore and risk data "
                         "corruption.\nPress Cancel to kill the program."));
        QCOMPARE(rig.printer->PrinterIndex(), 0);
        QCOMPARE(kills, 0);
    }

    void emptyPrinterTextPrintsOnTheSelectedPrinter() {
        WindowRig rig({"Label", "Office"});
        TFormMain& w = rig.start();
        combo(w, "cmbPrinter")->setEditText("");
        action(w, "MenuCetak")->trigger();
        QCOMPARE(rig.printer->PrinterIndex(), 0);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
    }

    void menuPrintFollowsTheShowingPage_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("barcodeData");
        QTest::newRow("Ulang") << "MenuUlang"
                               << QByteArray(
                                      "\x1D\x6B\x02"
                                      "8995232700427",
                                      16);
        QTest::newRow("Urut") << "MenuUrut"
                              << QByteArray(
                                     "\x1D\x6B\x04"
                                     "100010",
                                     9);
    }

    void menuPrintFollowsTheShowingPage() {
        QFETCH(QString, command);
        QFETCH(QByteArray, barcodeData);
        WindowRig rig;
        TFormMain& w = rig.start();
        action(w, command.toUtf8().constData())->trigger();
        action(w, "MenuCetak")->trigger();
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        const std::string& job = rig.log->jobs[0];
        QVERIFY(job.find(barcodeData.toStdString()) != std::string::npos);
        int barcodes = 0;
        for (auto at = job.find("\x1D\x6B"); at != std::string::npos;
             at = job.find("\x1D\x6B", at + 1)) {
            ++barcodes;
        }
        QCOMPARE(barcodes, 5);
    }

    void altCPressesTheShowingPagesButton() {
        WindowRig rig;
        TFormMain& w = rig.start();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(rig.log->jobs.size(), std::size_t{1});
        QCOMPARE(rig.log->jobs[0], kalvor::testing::defaultUlangJob());
        action(w, "MenuUrut")->trigger();
        QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(rig.log->jobs.size(), std::size_t{2});
        QVERIFY(rig.log->jobs[1].find("\x1D\x6B\x04"
                                      "100010") != std::string::npos);
    }

    // The window and its dialogs carry the icon the package installs, the
    // same pixels at every size.
    void windowsCarryTheProgramIcon_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << "main";
        QTest::newRow("message box") << "message";
        QTest::newRow("file dialog") << "file";
    }

    void windowsCarryTheProgramIcon() {
        QFETCH(QString, window);
        WindowRig rig;
        TFormMain& w = rig.start();
        kalvor::QtDialogService dialogs;
        dialogs.setParent(&w);
        QIcon icon = w.windowIcon();
        if (window != "main") {
            // The dialog's icon once it shows; then Escape closes it.
            QTimer::singleShot(0, [&] {
                QWidget* shown = QApplication::activeModalWidget();
                QVERIFY(shown != nullptr);
                QVERIFY(QTest::qWaitForWindowExposed(shown));
                icon = shown->windowIcon();
                QTest::keyClick(shown, Qt::Key_Escape);
            });
            icon = QIcon();
        }
        if (window == "message") {
            dialogs.showMessage("Informasi", "Tes", kalvor::MessageIcon::Information);
        } else if (window == "file") {
            QVERIFY(!dialogs.chooseFileToOpen(TFormMain::OpenDialog1).has_value());
        }
        // The theme's largest picture is the launchers' alone.
        const QList<QSize> sizes = icon.availableSizes();
        QVERIFY(sizes.contains(QSize(128, 128)));
        QVERIFY(std::all_of(sizes.begin(), sizes.end(), [](QSize s) { return s.width() <= 128; }));
        for (int size : {16, 32, 48, 128}) {
            const QImage package(
                QString(KALVOR_PACKAGE_ICONS "/%1/com.example.kalvor.png").arg(size));
            QVERIFY2(!package.isNull(), qPrintable(QString::number(size)));
            // Both as the screen holds them: premultiplied.
            const QImage shown = icon.pixmap(size).toImage();
            QVERIFY2(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                         package.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                     qPrintable(
                         QString("%1 px: %2x%3").arg(size).arg(shown.width()).arg(shown.height())));
        }
    }

    // Alt and the underlined letter open a menu, as in every desktop
    // program; Escape closes it again.
    void altOpensTheMenus_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("first");  // its first command
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "MenuFile"
                               << "Buka";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << "MenuBantuan"
                               << "Tentang Program";
    }

    void altOpensTheMenus() {
        QFETCH(int, key);
        QFETCH(QString, menu);
        QFETCH(QString, first);
        WindowRig rig;
        TFormMain& w = rig.start();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* opened = w.findChild<QMenu*>(menu);
        QVERIFY(!opened->isVisible());
        QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
        QTRY_VERIFY(opened->isVisible());
        QCOMPARE(opened->actions().first()->text(), first);
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QVERIFY(rig.log->jobs.empty());
    }

    void alignmentCommands_data() {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("centre");
        QTest::newRow("centre") << QStringList{"MenuRataTengah"} << false << true;
        QTest::newRow("centre twice stays")
            << QStringList{"MenuRataTengah", "MenuRataTengah"} << false << true;
        QTest::newRow("left after centre")
            << QStringList{"MenuRataTengah", "MenuRataKiri"} << true << false;
        QTest::newRow("left twice stays")
            << QStringList{"MenuRataKiri", "MenuRataKiri"} << true << false;
    }

    void alignmentCommands() {
        QFETCH(QStringList, commands);
        QFETCH(bool, left);
        QFETCH(bool, centre);
        WindowRig rig;
        TFormMain& w = rig.start();
        for (const QString& name : commands) {
            action(w, name.toUtf8().constData())->trigger();
        }
        QCOMPARE(action(w, "MenuRataKiri")->isChecked(), left);
        QCOMPARE(action(w, "MenuRataTengah")->isChecked(), centre);
    }

    void centringReachesThePrinter() {
        WindowRig rig;
        TFormMain& w = rig.start();
        action(w, "MenuRataTengah")->trigger();
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        QVERIFY(rig.log->jobs.at(0).rfind("\x1B\x61\x01TOLVAN SOFTWARE\r\n", 0) == 0);
    }

    void answeringNoKeepsTheWindow() {
        WindowRig rig;
        TFormMain& w = rig.start();
        edit(w, "edJudulUlang")->setText("Toko Maju");
        rig.dialogs.answers = {false};
        action(w, "MenuKeluar")->trigger();
        QVERIFY(w.isVisible());
        QCOMPARE(edit(w, "edJudulUlang")->text(), QString("Toko Maju"));
        const auto& asked = rig.dialogs.shown.back();
        QCOMPARE(QString::fromStdString(asked.caption), QString("Konfirmasi"));
        QCOMPARE(QString::fromStdString(asked.text), QString("Apakah akan menutup aplikasi?"));
        QCOMPARE(QString::fromStdString(asked.kind), QString("confirm"));

        rig.dialogs.answers = {true};
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    }

    void aboutYear_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("years");
        QTest::newRow("2018") << QDate(2018, 6, 1) << "2018\r\n";
        QTest::newRow("2026") << QDate(2026, 12, 15) << "2018 - 2026\r\n";
        QTest::newRow("2031") << QDate(2031, 1, 1) << "2018 - 2031\r\n";
    }

    void aboutYear() {
        QFETCH(QDate, today);
        QFETCH(QString, years);
        WindowRig rig;
        rig.today = today;
        TFormMain& w = rig.start();
        action(w, "MenuAbout")->trigger();
        const auto& about = rig.dialogs.shown.back();
        QCOMPARE(QString::fromStdString(about.caption), QString("Informasi"));
        QVERIFY(about.icon == MessageIcon::Information);
        const QString text = QString::fromStdString(about.text);
        QVERIFY2(text.contains(years), qPrintable(text));
        QVERIFY(text.contains("TOLVAN SOFTWARE"));
        // No placeholder addresses: none until there are real ones.
        QVERIFY2(!text.contains("Website") && !text.contains("Email") && !text.contains("@") &&
                     !text.contains("example.com"),
                 qPrintable(text));
        const std::string place =
            "\r\nData definisi: " + std::string(kalvor::layoutName(kalvor::builtLayout())) + ", " +
            rig.folder().string();
        QVERIFY2(text.endsWith(QString::fromStdString(place)), qPrintable(text));
    }

    void parseFailureReachesTheErrorReportAndPrintsNothing_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK returns") << true;
        QTest::newRow("Cancel kills") << false;
    }

    void parseFailureReachesTheErrorReportAndPrintsNothing() {
        QFETCH(bool, ok);
        kalvor::testing::ScriptedDialogs report;
        report.answers = {ok};
        int kills = 0;
        auto* app = qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
        app->setFailureHandler([&](std::string_view failure) {
            kalvor::reportFailure(report, failure, [&] { ++kills; });
        });
        WindowRig rig;
        TFormMain& w = rig.start();
        w.fields().setText("edtinggi", "4x");  // as a definition file may hold it
        QCOMPARE(edit(w, "edtinggi")->text(), QString("4x"));
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        app->setFailureHandler({});

        // The job is composed whole first: no job is started and cancelled.
        QVERIFY(rig.log->jobTitles.empty());
        QVERIFY(rig.log->jobs.empty());
        QVERIFY(rig.log->writeSizes.empty());
        QCOMPARE(rig.log->aborted, 0);
        QVERIFY(!rig.printer->Printing());
        QCOMPARE(report.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(report.shown[0].caption), QString("Kalvor"));
        QVERIFY(report.shown[0].icon == MessageIcon::Error);
        QCOMPARE(QString::fromStdString(report.shown[0].text),
                 QString("Tinggi \"4x\" bukan angka.\n\nPress OK to ignore and risk data "
                         "corruption.\nPress Cancel to kill the program."));
        QCOMPARE(kills, ok ? 0 : 1);
        QVERIFY(!rig.dialogs.shown.size() || rig.dialogs.shown.back().kind != "confirm");
    }

    // Every number a print reads, on either page: the report names the field
    // by its caption and quotes its text.
    void numberThatDoesNotParseIsNamedInTheReport_data() {
        QTest::addColumn<QString>("page");  // the menu command that shows it
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("Ulang Jumlah") << "MenuUlang"
                                      << "edjml"
                                      << "x"
                                      << "Jumlah \"x\" bukan angka.";
        QTest::newRow("Ulang Tinggi") << "MenuUlang"
                                      << "edtinggi"
                                      << "8 0"
                                      << "Tinggi \"8 0\" bukan angka.";
        QTest::newRow("Ulang Lebar") << "MenuUlang"
                                     << "edLebar"
                                     << "-"
                                     << "Lebar \"-\" bukan angka.";
        QTest::newRow("Ulang Spasi") << "MenuUlang"
                                     << "edSpasi"
                                     << "1x"
                                     << "Spasi Baris \"1x\" bukan angka.";
        QTest::newRow("Urut start") << "MenuUrut"
                                    << "edkodeUrut"
                                    << ""
                                    << "Kode \"\" bukan angka.";
        QTest::newRow("Urut Jumlah") << "MenuUrut"
                                     << "edjmlUrut"
                                     << "+"
                                     << "Jumlah \"+\" bukan angka.";
        QTest::newRow("Urut Tinggi") << "MenuUrut"
                                     << "edtinggiUrut"
                                     << ""
                                     << "Tinggi \"\" bukan angka.";
        QTest::newRow("Urut Lebar") << "MenuUrut"
                                    << "edLebarUrut"
                                    << "2a"
                                    << "Lebar \"2a\" bukan angka.";
        QTest::newRow("Urut Spasi") << "MenuUrut"
                                    << "edSpasiUrut"
                                    << "x"
                                    << "Spasi Baris \"x\" bukan angka.";
    }

    void numberThatDoesNotParseIsNamedInTheReport() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        kalvor::testing::ScriptedDialogs report;
        report.answers = {true};
        auto* app = qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
        app->setFailureHandler(
            [&](std::string_view failure) { kalvor::reportFailure(report, failure, [] {}); });
        WindowRig rig;
        TFormMain& w = rig.start();
        action(w, page.toUtf8().constData())->trigger();
        w.fields().setText(field.toStdString(), text.toStdString());
        action(w, "MenuCetak")->trigger();
        app->setFailureHandler({});

        QVERIFY(rig.log->jobTitles.empty());
        QCOMPARE(rig.log->aborted, 0);
        QCOMPARE(report.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(report.shown[0].text),
                 message +
                     "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to "
                     "kill the program.");
    }

    // The count emptied as a user does it (Tab selects it, Backspace clears
    // it): the report is the one it always was, and the spooler is never
    // asked for a job.
    void anEmptiedCountStartsNoJob() {
        kalvor::testing::ScriptedDialogs report;
        auto* app = qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
        app->setFailureHandler(
            [&](std::string_view failure) { kalvor::reportFailure(report, failure, [] {}); });
        WindowRig rig;
        TFormMain& w = rig.start();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        edit(w, "edLebar")->setFocus();
        QTest::keyClick(edit(w, "edLebar"), Qt::Key_Tab);
        QTest::keyClick(edit(w, "edjml"), Qt::Key_Backspace);
        QCOMPARE(edit(w, "edjml")->text(), QString());
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        app->setFailureHandler({});

        QVERIFY(rig.log->jobTitles.empty());
        QCOMPARE(rig.log->aborted, 0);
        QCOMPARE(report.shown.size(), std::size_t{1});
        QVERIFY(
            QString::fromStdString(report.shown[0].text).startsWith("Jumlah \"\" bukan angka."));
    }

    void noPrinterFailsWhenTheJobStarts() {
        kalvor::testing::ScriptedDialogs report;
        auto* app = qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
        app->setFailureHandler(
            [&](std::string_view failure) { kalvor::reportFailure(report, failure, [] {}); });
        WindowRig rig(std::vector<std::string>{});
        TFormMain& w = rig.start();
        QCOMPARE(combo(w, "cmbPrinter")->count(), 0);
        QCOMPARE(combo(w, "cmbPrinter")->currentText(), QString());
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        app->setFailureHandler({});
        QCOMPARE(report.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(report.shown[0].text)
                    .startsWith("Tidak ada printer yang terpasang."));
    }

    // A spooler that cannot give its list does not stop the window: it starts
    // with an empty drop-down, and the first print says why.
    void unreadablePrinterListStartsEmptyAndPrintingSaysWhy() {
        kalvor::testing::ScriptedDialogs report;
        auto* app = qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
        app->setFailureHandler(
            [&](std::string_view failure) { kalvor::reportFailure(report, failure, [] {}); });
        WindowRig rig;
        rig.log->failList = "The RPC server is unavailable. (error 1722)";
        TFormMain& w = rig.start();
        QVERIFY(w.isVisible());
        QCOMPARE(combo(w, "cmbPrinter")->count(), 0);
        QCOMPARE(combo(w, "cmbPrinter")->currentText(), QString());
        QCOMPARE(edit(w, "edkode")->text(), QString("8995232700427"));  // the set-up loaded
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        app->setFailureHandler({});
        QCOMPARE(report.shown.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(report.shown[0].text),
                 QString("Daftar printer tidak dapat dibaca: The RPC server is unavailable. "
                         "(error 1722).\n\nPress OK to ignore and risk data corruption.\n"
                         "Press Cancel to kill the program."));
        QVERIFY(rig.log->jobTitles.empty());
    }

    // Opening the drop-down asks for a list that could not be read, and a
    // spooler that is back fills it; a list read is asked for again each
    // time, and an unchanged one leaves the drop-down as it was.
    void unreadPrinterListIsReadWhenTheDropDownOpens() {
        WindowRig rig;
        rig.log->failList = "the print spooler did not answer within 1 s";
        TFormMain& w = rig.start();
        QComboBox* printers = combo(w, "cmbPrinter");
        QCOMPARE(rig.log->listCalls, 1);
        rig.log->failList.reset();
        printers->showPopup();
        printers->hidePopup();
        QCOMPARE(rig.log->listCalls, 2);
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->currentText(), QString("Label"));
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        QCOMPARE(rig.log->openPrinter, std::string("Label"));
        printers->setCurrentIndex(1);
        printers->showPopup();
        printers->hidePopup();
        QCOMPARE(rig.log->listCalls, 3);
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->currentText(), QString("Office"));
    }

    // A printer added while the window runs shows in the drop-down when it
    // opens, or with the status line's next read; the drop-down keeps what
    // it showed and the buttons the printer they print on. With none before,
    // the new one is the buttons' printer and can be set up.
    void aPrinterAddedWhileTheWindowRunsAppears_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("shown");  // the drop-down's entry before the printer comes
        QTest::addColumn<bool>("byOpening");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("selected");
        const QStringList two{"Label", "Office"};
        const QStringList three{"Kasir", "Label", "Office"};
        QTest::newRow("opening the drop-down") << two << 1 << true << three << "Label";
        QTest::newRow("the status read") << two << 1 << false << three << "Label";
        QTest::newRow("none before, opening")
            << QStringList() << -1 << true << QStringList{"Kasir"} << "Kasir";
        QTest::newRow("none before, status read")
            << QStringList() << -1 << false << QStringList{"Kasir"} << "Kasir";
    }
    void aPrinterAddedWhileTheWindowRunsAppears() {
        QFETCH(QStringList, before);
        QFETCH(int, shown);
        QFETCH(bool, byOpening);
        QFETCH(QStringList, after);
        QFETCH(QString, selected);
        const auto names = [](const QStringList& list) {
            std::vector<std::string> printers;
            for (const QString& name : list) {
                printers.push_back(name.toStdString());
            }
            return printers;
        };
        WindowRig rig(names(before));
        if (!byOpening) {  // else the next read is seconds away
            rig.polling = kalvor::StatusPoller::Intervals{std::chrono::milliseconds(20),
                                                          std::chrono::milliseconds(20)};
        }
        TFormMain& w = rig.start();
        QComboBox* printers = combo(w, "cmbPrinter");
        printers->setCurrentIndex(shown);
        const QString shownName = printers->currentText();
        rig.status->set([&](auto&) { rig.log->printers = names(after); });
        if (byOpening) {
            printers->showPopup();
            printers->hidePopup();
            QCOMPARE(printers->count(), int(after.size()));
        }
        QTRY_COMPARE(printers->count(), int(after.size()));
        for (int i = 0; i < printers->count(); ++i) {
            QCOMPARE(printers->itemText(i), after.at(i));
        }
        QCOMPARE(printers->currentText(), shownName.isEmpty() ? selected : shownName);
        QCOMPARE(QString::fromStdString(rig.printer->PrinterName()), selected);
        QTest::mouseClick(button(w, "bbtnCetakUlang"), Qt::LeftButton);
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(rig.log->openPrinter), selected);
    }

    // "Cetak" from the menu asks again before it applies the drop-down's
    // text: a name typed while the list was missing is the printer used.
    void unreadPrinterListIsReadWhenPrintingAndKeepsATypedName() {
        WindowRig rig;
        rig.log->failList = "the print spooler did not answer within 1 s";
        TFormMain& w = rig.start();
        combo(w, "cmbPrinter")->setEditText("Office");
        rig.log->failList.reset();
        action(w, "MenuCetak")->trigger();
        QCOMPARE(combo(w, "cmbPrinter")->count(), 2);
        QCOMPARE(combo(w, "cmbPrinter")->currentText(), QString("Office"));
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        QCOMPARE(rig.log->openPrinter, std::string("Office"));
        QCOMPARE(rig.printer->PrinterIndex(), 1);
    }

    void openAndSaveUseTheirDialogs() {
        WindowRig rig;
        TFormMain& w = rig.start();
        const auto other = rig.file("rak-2.str");
        rig.dialogs.files = {other};
        edit(w, "edJudulUlang")->setText("Rak 2");
        action(w, "MenuSimpan")->trigger();
        QCOMPARE(rig.dialogs.fileDialogs.back().proposedName, std::string("defcfg.str"));
        QCOMPARE(rig.dialogs.fileDialogs.back().pattern, std::string("*.str"));
        QCOMPARE(rig.dialogs.fileDialogs.back().defaultSuffix, std::string("str"));
        QCOMPARE(QString::fromStdString(rig.dialogs.shown.back().text),
                 QString("Data telah disimpan"));
        QVERIFY(std::filesystem::exists(other));

        edit(w, "edJudulUlang")->setText("changed");
        rig.dialogs.files = {other};
        action(w, "MenuBuka")->trigger();
        QCOMPARE(edit(w, "edJudulUlang")->text(), QString("Rak 2"));
        QCOMPARE(rig.dialogs.fileDialogs.back().filterName, std::string("Data Definisi"));

        rig.dialogs.files = {std::nullopt};
        edit(w, "edJudulUlang")->setText("kept");
        action(w, "MenuBuka")->trigger();
        QCOMPARE(edit(w, "edJudulUlang")->text(), QString("kept"));
    }

    // A file that cannot even be looked at loads nothing and, as any file
    // that cannot be read, says nothing.
    void openingALinkLoopChangesNothing() {
        WindowRig rig;
        TFormMain& w = rig.start();
        std::filesystem::create_symlink("loop.str", rig.file("loop.str"));
        edit(w, "edJudulUlang")->setText("kept");
        const std::size_t shown = rig.dialogs.shown.size();
        rig.dialogs.files = {rig.file("loop.str")};
        action(w, "MenuBuka")->trigger();
        QCOMPARE(edit(w, "edJudulUlang")->text(), QString("kept"));
        QCOMPARE(rig.dialogs.shown.size(), shown + 1);  // the file dialog alone
        QCOMPARE(rig.dialogs.shown.back().kind, std::string("open"));
    }

    void openingANewNameCreatesTheFileAndLoadsIt() {
        WindowRig rig;
        TFormMain& w = rig.start();
        edit(w, "edJudulUlang")->setText("changed");
        rig.dialogs.files = {rig.file("baru.str")};
        action(w, "MenuBuka")->trigger();
        QCOMPARE(rig.readFile("baru.str"), kalvor::testing::defaultDefinitionFile());
        QCOMPARE(edit(w, "edJudulUlang")->text(), QString("TOLVAN SOFTWARE"));
    }

    void layoutFollowsThePlaces() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QCOMPARE(w.windowTitle(), QString("Kalvor Produk"));
        QCOMPARE(QCoreApplication::applicationName(), QString("Kalvor"));
        QCOMPARE(w.centralWidget()->size(), kalvor::kClientSize);
        QCOMPARE(w.size(), QSize(354, 542 + w.menuBar()->height()));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        for (const auto& place : kalvor::windowPlaces()) {
            auto* widget =
                w.findChild<QWidget*>(QString::fromUtf8(place.name.data(), place.name.size()));
            QVERIFY2(widget != nullptr, place.name.data());
            QCOMPARE(widget->geometry(), place.geometry);
        }
        auto* tabs = w.findChild<QTabWidget*>("PageControl1");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("Ulang"));
        QCOMPARE(tabs->tabText(1), QString("Urut"));
        for (const auto& places : {kalvor::ulangPlaces(), kalvor::urutPlaces()}) {
            for (const auto& place : places) {
                auto* widget =
                    w.findChild<QWidget*>(QString::fromUtf8(place.name.data(), place.name.size()));
                QVERIFY2(widget != nullptr, place.name.data());
                QCOMPARE(widget->geometry(), place.geometry);
            }
        }
        QCOMPARE(w.findChild<QWidget*>("tabUlang")->size(), kalvor::kPageClientSize);
    }

    void opensCentredOnTheScreen() {
        WindowRig rig;
        TFormMain& w = rig.start();
        const QPoint centre = w.screen()->availableGeometry().center();
        QVERIFY((w.frameGeometry().center() - centre).manhattanLength() <= 2);
    }

    void pageCaptionsAndKeyboardOrder() {
        WindowRig rig;
        TFormMain& w = rig.start();
        const QStringList order{"cbxtipe",         "edkode",          "edtinggi",
                                "edLebar",         "edjml",           "edSpasi",
                                "edJudulUlang",    "edJudulUlang2",   "edCatatanUlang1",
                                "edCatatanUlang2", "edCatatanUlang3", "bbtnCetakUlang"};
        for (int i = 0; i + 1 < order.size(); ++i) {
            QWidget* next = w.findChild<QWidget*>(order[i])->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus) {
                next = next->nextInFocusChain();
            }
            QCOMPARE(next->objectName(), order[i + 1]);
        }
        QCOMPARE(button(w, "bbtnCetakUlang")->text(), QString("&Cetak"));
        QCOMPARE(w.findChild<QLabel*>("lblSpasiUlang")->text(), QString("Spasi Baris :"));
        // Each title field has a caption of its own.
        QCOMPARE(w.findChild<QLabel*>("lblJudulUlang")->text(), QString("Judul :"));
        QCOMPARE(w.findChild<QLabel*>("lblJudulUlang2")->text(), QString("Judul 2 :"));
        QCOMPARE(w.findChild<QLabel*>("lblJudulUrut2")->text(), QString("Judul 2 :"));
        QCOMPARE(w.findChild<QLabel*>("lblPrinter")->text(), QString("Printer :"));
    }

    void captionsFitTheirBoxes() {
        WindowRig rig;
        TFormMain& w = rig.start();
        for (QLabel* label : w.findChildren<QLabel*>()) {
            const QString text = QString(label->text()).remove('&');
            const int ink = label->fontMetrics().tightBoundingRect(text).width();
            QVERIFY2(ink <= label->width(), qPrintable(label->objectName()));
        }
    }

    void menuCaptions() {
        WindowRig rig;
        TFormMain& w = rig.start();
        QStringList captions;
        for (QAction* item : w.menuBar()->actions()) {
            captions << QString(item->text()).remove('&');  // the accelerator shows underlined
            for (QAction* command : item->menu()->actions()) {
                captions << (command->isSeparator() ? QString("-") : command->text());
            }
        }
        QCOMPARE(captions, (QStringList{"File",
                                        "Buka",
                                        "Simpan",
                                        "Cetak",
                                        "Cetak ke File...",
                                        "Cetak Daftar Produk...",
                                        "-",
                                        "Mode Ulang",
                                        "Mode Urut",
                                        "-",
                                        "Rata Tengah",
                                        "Rata Kiri",
                                        "-",
                                        "Kertas 58 mm",
                                        "Kertas 80 mm",
                                        "Pengaturan Printer...",
                                        "-",
                                        "Keluar",
                                        "Bantuan",
                                        "Tentang Program"}));
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
