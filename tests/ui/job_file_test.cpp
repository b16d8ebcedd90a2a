// File → "Cetak ke File...": the showing page's job written to a file, byte
// for byte what a print sends to the spooler, with the same question before
// a run that would not scan; nothing is written when the user cancels or a
// field fails, and a file already there is then left as it was.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <filesystem>

#include "ui/failure_report.h"
#include "ui/kalvor_application.h"
#include "window_rig.h"

using kalvor::TFormMain;
using kalvor::testing::ScriptedDialogs;
using kalvor::testing::WindowRig;

namespace {

QAction* action(TFormMain& w, const char* name) {
    return w.findChild<QAction*>(name);
}

QLineEdit* edit(TFormMain& w, const char* name) {
    return w.findChild<QLineEdit*>(name);
}

// Types into a field as a user does: Tab into it selects its text, typing
// replaces it.
void retype(TFormMain& w, const char* before, const char* field, const QString& text) {
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* from = w.findChild<QWidget*>(before);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit(w, field));
    QTest::keyClicks(edit(w, field), text);
}

// The names in the folder besides the set-up's own files.
QStringList strayFiles(const WindowRig& rig) {
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(rig.folder())) {
        const QString name = QString::fromStdU16String(entry.path().filename().u16string());
        if (name != "defcfg.str" && name != "kalvor.ini") {
            names << name;
        }
    }
    names.sort();
    return names;
}

// The general error report's text, collected rather than shown.
struct CollectedFailures {
    CollectedFailures() {
        app()->setFailureHandler(
            [this](std::string_view failure) { kalvor::reportFailure(report, failure, [] {}); });
    }
    ~CollectedFailures() { app()->setFailureHandler({}); }
    static kalvor::KalvorApplication* app() {
        return qobject_cast<kalvor::KalvorApplication*>(QCoreApplication::instance());
    }
    QString first() const {
        return report.shown.empty() ? QString() : QString::fromStdString(report.shown[0].text);
    }
    ScriptedDialogs report;
};

}  // namespace

class JobFileTest : public QObject {
    Q_OBJECT

  private slots:
    // The file holds exactly what the spooler was sent for the same print.
    void theFileHoldsWhatAPrintSends_data() {
        QTest::addColumn<QString>("page");    // the menu command that shows it
        QTest::addColumn<bool>("centred");    // Rata Tengah chosen
        QTest::addColumn<QString>("before");  // the field Tab leaves
        QTest::addColumn<QString>("field");   // the field typed into
        QTest::addColumn<QString>("typed");
        QTest::newRow("Ulang as loaded") << "MenuUlang" << false << ""
                                         << ""
                                         << "";
        QTest::newRow("Ulang centred, a note typed") << "MenuUlang" << true << "edCatatanUlang2"
                                                     << "edCatatanUlang3"
                                                     << "Harga 5.000";
        QTest::newRow("Urut, a start typed") << "MenuUrut" << false << "cbxtipeUrut"
                                             << "edkodeUrut"
                                             << "00998";
    }
    void theFileHoldsWhatAPrintSends() {
        QFETCH(QString, page);
        QFETCH(bool, centred);
        QFETCH(QString, before);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        WindowRig rig;
        TFormMain& w = rig.start();
        action(w, page.toUtf8().constData())->trigger();
        if (centred) {
            action(w, "MenuRataTengah")->trigger();
        }
        if (!field.isEmpty()) {
            retype(w, before.toUtf8().constData(), field.toUtf8().constData(), typed);
        }
        action(w, "MenuCetak")->trigger();
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});

        rig.dialogs.files = {rig.file("label.prn")};
        action(w, "MenuCetakFile")->trigger();

        QCOMPARE(rig.readFile("label.prn"), rig.log->jobs[0]);
        QCOMPARE(rig.log->jobTitles.size(), std::size_t{1});  // no printer was used
        QCOMPARE(rig.dialogs.fileDialogs.back().filterName, std::string("Pekerjaan Cetak"));
        QCOMPARE(rig.dialogs.fileDialogs.back().pattern, std::string("*.prn"));
        QCOMPARE(strayFiles(rig), QStringList{"label.prn"});
        // It says where the job went and how much of it.
        const auto& done = rig.dialogs.shown.back();
        QVERIFY(done.icon == kalvor::MessageIcon::Information);
        const int labels = std::stoi(w.fields().text(page == "MenuUrut" ? "edjmlUrut" : "edjml"));
        QCOMPARE(QString::fromStdString(done.text),
                 QString("Pekerjaan cetak ditulis ke \"%1\": %2 byte, %3 label.")
                     .arg(QString::fromStdString(rig.file("label.prn").string()))
                     .arg(rig.log->jobs[0].size())
                     .arg(labels));
    }

    // A file already there is replaced whole.
    void anExistingFileIsReplaced() {
        WindowRig rig;
        rig.writeFile("label.prn", std::string(100000, 'x'));
        TFormMain& w = rig.start();
        rig.dialogs.files = {rig.file("label.prn")};
        action(w, "MenuCetakFile")->trigger();
        QCOMPARE(rig.readFile("label.prn"), kalvor::testing::defaultUlangJob());
    }

    void cancellingWritesNothing() {
        WindowRig rig;
        TFormMain& w = rig.start();
        action(w, "MenuCetakFile")->trigger();  // the dialog is cancelled
        QCOMPARE(rig.dialogs.shown.back().kind, std::string("save"));
        QCOMPARE(strayFiles(rig), QStringList{});
    }

    // A run that would not scan is asked about first, as a print is.
    void anUnreadableRunIsAskedAboutFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No writes nothing") << false;
        QTest::newRow("Yes writes the job") << true;
    }
    void anUnreadableRunIsAskedAboutFirst() {
        QFETCH(bool, yes);
        WindowRig rig;
        TFormMain& w = rig.start();
        retype(w, "cbxtipe", "edkode", "8995232700428");  // a wrong check digit
        rig.dialogs.answers = {yes};
        rig.dialogs.files = {rig.file("label.prn")};
        action(w, "MenuCetakFile")->trigger();

        QCOMPARE(rig.dialogs.shown.at(0).kind, std::string("confirm-no"));
        QCOMPARE(strayFiles(rig), yes ? QStringList{"label.prn"} : QStringList{});
        if (yes) {
            action(w, "MenuCetak")->trigger();
            QCOMPARE(rig.readFile("label.prn"), rig.log->jobs.at(0));
        }
    }

    // A field that fails is reported as a print reports it; the file that
    // was there stays as it was, and no temporary file is left.
    void aFailureWritesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("an emptied count") << "label.prn"
                                          << "Jumlah \"\" bukan angka.";
        QTest::newRow("a folder that is not there") << "tidak-ada/label.prn"
                                                    << "Pekerjaan cetak tidak dapat ditulis ke \"";
    }
    void aFailureWritesNothing() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        WindowRig rig;
        rig.writeFile("label.prn", "lama");
        CollectedFailures failures;
        TFormMain& w = rig.start();
        if (name == "label.prn") {
            retype(w, "edLebar", "edjml", "");
            QTest::keyClick(edit(w, "edjml"), Qt::Key_Backspace);
        }
        rig.dialogs.files = {rig.folder() / name.toStdString()};
        action(w, "MenuCetakFile")->trigger();

        QVERIFY2(failures.first().startsWith(message), qPrintable(failures.first()));
        QCOMPARE(rig.readFile("label.prn"), std::string("lama"));
        QCOMPARE(strayFiles(rig), QStringList{"label.prn"});
        QVERIFY(rig.log->jobTitles.empty());
    }
};

int main(int argc, char** argv) {
    kalvor::KalvorApplication app(argc, argv);
    JobFileTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "job_file_test.moc"
