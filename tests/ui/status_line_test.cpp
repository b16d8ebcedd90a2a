// The status lines over the fake spooler: the printer's state, the printer
// choice, and a job followed to its end, both shown at once.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ui/status_line.h"
#include "window_rig.h"

using kalvor::JobState;
using kalvor::JobStatus;
using kalvor::PrinterState;
using kalvor::PrinterStatus;
using kalvor::StatusLine;
using kalvor::StatusPoller;
using kalvor::TFormMain;
using kalvor::testing::StatusScript;
using kalvor::testing::WindowRig;

Q_DECLARE_METATYPE(PrinterStatus)
Q_DECLARE_METATYPE(kalvor::JobFate)
Q_DECLARE_METATYPE(JobStatus)

namespace {

// Reads come quickly, so the tests wait for what they expect rather than for
// the program's seconds; a job is followed closely for a minute.
constexpr StatusPoller::Intervals kQuickPolling{
    std::chrono::milliseconds(40), std::chrono::milliseconds(60), std::chrono::minutes(1),
    std::chrono::milliseconds(80)};
// Far above those intervals and a loaded machine's delays: only a line that
// never comes waits this long.
constexpr int kFollowWait = 10000;
constexpr int kRecoveryWait = 10000;

// A window whose status line polls quickly.
struct StatusRig : WindowRig {
    explicit StatusRig(std::vector<std::string> printers = {"Label", "Office"})
        : WindowRig(std::move(printers)) {
        polling = kQuickPolling;
    }
};

StatusLine* line(TFormMain& w) {
    return w.findChild<StatusLine*>("lblStatus");
}

// The printer's line and the job's.
QString shown(TFormMain& w) {
    return QString::fromStdString(line(w)->printerShown().text);
}
QString job(TFormMain& w) {
    return QString::fromStdString(line(w)->jobShown().text);
}
QLabel* label(TFormMain& w, const char* name) {
    return line(w)->findChild<QLabel*>(name);
}

void printUlang(TFormMain& w) {
    w.findChild<QPushButton*>("bbtnCetakUlang")->click();
}

}  // namespace

class StatusLineTest : public QObject {
    Q_OBJECT

  private slots:
    void namesTheSelectedPrinterAndItsState_data() {
        QTest::addColumn<PrinterStatus>("status");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("problem");
        QTest::newRow("ready") << PrinterStatus{} << "Label: siap" << false;
        QTest::newRow("disabled") << PrinterStatus{PrinterState::Stopped,
                                                   {"paused"},
                                                   true,
                                                   "Paused"}
                                  << "Label: berhenti (antrean dihentikan)" << true;
        QTest::newRow("out of paper")
            << PrinterStatus{PrinterState::Idle, {"media-empty"}, true, ""} << "Label: kertas habis"
            << true;
    }
    void namesTheSelectedPrinterAndItsState() {
        QFETCH(PrinterStatus, status);
        QFETCH(QString, expected);
        QFETCH(bool, problem);
        StatusRig rig;
        rig.status->set([&](StatusScript& s) { s.printer = status; });
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), expected);
        QCOMPARE(line(w)->printerShown().problem, problem);
        QLabel* printerLine = label(w, "lblStatusPrinter");
        QCOMPARE(printerLine->text(), expected);
        QCOMPARE(printerLine->property("problem").toBool(), problem);
        // Problems in red, the rest in the window's own text colour.
        QCOMPARE(printerLine->palette().color(QPalette::WindowText),
                 problem ? QColor(0xb0, 0, 0) : w.palette().color(QPalette::WindowText));
        QCOMPARE(line(w)->geometry(), QRect(0, 488, 354, 54));
        QCOMPARE(job(w), QString());
    }

    void unansweredReadIsUnknown() {
        StatusRig rig;
        rig.status->set([](StatusScript& s) { s.printer.reset(); });
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), QString("Label: status tidak diketahui"));
    }

    void emptyPrinterList() {
        StatusRig rig(std::vector<std::string>{});
        TFormMain& w = rig.start();
        QCOMPARE(shown(w), QString("Tidak ada printer"));
    }

    // The drop-down alone does not move the buttons' printer; File → Cetak
    // does, and the line then reads the new printer.
    void saysWhichPrinterTheButtonsUse() {
        StatusRig rig;
        rig.log->nextJobId = 3;
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), QString("Label: siap"));
        auto* printers = w.findChild<QComboBox*>("cmbPrinter");
        printers->setCurrentIndex(1);
        QCOMPARE(shown(w),
                 QString("Tombol Cetak mencetak ke Label: siap; File \u2192 Cetak memakai Office"));
        printUlang(w);
        QCOMPARE(rig.log->openPrinter, std::string("Label"));
        // The hint and the job, both at once.
        QVERIFY(shown(w).startsWith("Tombol Cetak mencetak ke Label: siap"));
        QTRY_COMPARE(job(w), QString("Pekerjaan 3 terkirim, menunggu printer"));
        w.findChild<QAction*>("MenuCetak")->trigger();
        QCOMPARE(rig.log->openPrinter, std::string("Office"));
        QTRY_VERIFY(job(w).startsWith("Pekerjaan 4"));
        QTRY_COMPARE(shown(w), QString("Office: siap"));
        // The line shows the job at once; the read of the new printer follows.
        const auto lastRead = [&] {
            const std::lock_guard lock(rig.status->mutex);
            return rig.status->printerReads.back();
        };
        QTRY_COMPARE(lastRead(), std::string("Office"));
        printers->setCurrentIndex(0);
        QVERIFY(shown(w).endsWith("File \u2192 Cetak memakai Label"));
    }

    void followsAJobToItsEnd_data() {
        QTest::addColumn<JobStatus>("end");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("problem");
        QTest::newRow("completed") << JobStatus{JobState::Completed, {"job-completed-successfully"}}
                                   << "Pekerjaan 12 selesai" << false;
        QTest::newRow("aborted") << JobStatus{JobState::Aborted, {"aborted-by-system"}}
                                 << "Pekerjaan 12 gagal: dihentikan sistem" << true;
    }
    void followsAJobToItsEnd() {
        QFETCH(JobStatus, end);
        QFETCH(QString, expected);
        QFETCH(bool, problem);
        StatusRig rig;
        rig.log->nextJobId = 12;
        TFormMain& w = rig.start();
        printUlang(w);
        QCOMPARE(rig.printer->jobId(), 12);
        QTRY_COMPARE(job(w), QString("Pekerjaan 12 terkirim, menunggu printer"));
        // Still waiting at the next read: nothing claims it printed.
        const auto reads = [&] {
            const std::lock_guard lock(rig.status->mutex);
            return rig.status->jobReads.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(reads() >= 2, kFollowWait);
        QCOMPARE(job(w), QString("Pekerjaan 12 terkirim, menunggu printer"));

        rig.status->set([&](StatusScript& s) { s.job = end; });
        QTRY_COMPARE_WITH_TIMEOUT(job(w), expected, kFollowWait);
        QCOMPARE(line(w)->jobShown().problem, problem);
        QCOMPARE(shown(w), QString("Label: siap"));
        // An ended job is read no more.
        const std::size_t settled = reads();
        QTest::qWait(static_cast<int>(kQuickPolling.job.count()) * 5);
        QCOMPARE(reads(), settled);
    }

    // A product list's job is followed as a label's is.
    void followsAProductListJob() {
        StatusRig rig;
        rig.log->nextJobId = 12;
        TFormMain& w = rig.start();
        rig.writeFile("produk.csv", "kode\n4006381333931\n");
        rig.dialogs.files.push_back(rig.file("produk.csv"));
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            dialog->accept();
        });
        w.findChild<QAction*>("MenuCetakDaftar")->trigger();
        QCOMPARE(rig.printer->jobId(), 12);
        QTRY_COMPARE(job(w), QString("Pekerjaan 12 terkirim, menunggu printer"));
    }

    // A spooler that says nothing at all is named as such, and the line
    // comes back by itself once it answers.
    void silentSpoolerIsSaidAndTheLineRecovers() {
        StatusRig rig;
        rig.status->set([](StatusScript& s) { s.silent = true; });
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), QString("Layanan cetak tidak menjawab"));
        QVERIFY(line(w)->printerShown().problem);
        rig.status->set([](StatusScript& s) { s.silent = false; });
        QTRY_COMPARE_WITH_TIMEOUT(shown(w), QString("Label: siap"), kRecoveryWait);
    }

    // Started while the spooler did not answer: no "Tidak ada printer" for a
    // list that was never read, and the printers appear once it answers,
    // without the user doing anything.
    void unreadListFindsThePrintersOnceTheSpoolerAnswers() {
        StatusRig rig;
        rig.log->failList = "no answer";
        rig.status->set([](StatusScript& s) { s.silent = true; });
        TFormMain& w = rig.start();
        auto* printers = w.findChild<QComboBox*>("cmbPrinter");
        QCOMPARE(printers->count(), 0);
        QTRY_COMPARE(shown(w), QString("Layanan cetak tidak menjawab"));
        rig.log->failList.reset();
        rig.status->set([](StatusScript& s) { s.silent = false; });
        QTRY_COMPARE_WITH_TIMEOUT(printers->count(), 2, kRecoveryWait);
        QCOMPARE(printers->currentText(), QString("Label"));
        QTRY_COMPARE(shown(w), QString("Label: siap"));
    }

    // While the spooler makes a print wait the window paints and says so,
    // and a second click does not start a second job.
    void windowPaintsAndTakesNoSecondPrintWhileOneWaits() {
        StatusRig rig;
        rig.log->startDelay = std::chrono::milliseconds(600);
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), QString("Label: siap"));
        auto* button = w.findChild<QPushButton*>("bbtnCetakUlang");
        QString during;
        bool jobOpenDuring = false;
        QTimer::singleShot(200, &w, [&] {
            during = job(w);
            jobOpenDuring = rig.printer->Printing();
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Space);
            w.close();  // would ask, and the scripted answer is Yes
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(during, QString("Mengirim ke printer..."));
        QVERIFY(jobOpenDuring);
        QTest::qWait(100);  // a click that was only put off would arrive now
        QCOMPARE(rig.log->jobTitles.size(), std::size_t{1});
        QCOMPARE(rig.log->jobs.size(), std::size_t{1});
        QVERIFY(w.isVisible());
    }

    void heldOrUnknownJobIsTold_data() {
        QTest::addColumn<kalvor::JobFate>("fate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("held") << kalvor::JobFate::Held
                              << "Pekerjaan 12 ditahan: antrean dihentikan.\nLabel tercetak "
                                 "setelah antrean printer \"Label\" dijalankan lagi; jangan "
                                 "dicetak ulang."
                              << "Pekerjaan 12 ditahan: antrean dihentikan";
        QTest::newRow("unknown") << kalvor::JobFate::Unknown
                                 << "Pekerjaan 12 terkirim, status belum diketahui: periksa "
                                    "printer sebelum mencetak ulang."
                                 << "Pekerjaan 12 terkirim, status belum diketahui: periksa "
                                    "printer sebelum mencetak ulang";
    }
    void heldOrUnknownJobIsTold() {
        QFETCH(kalvor::JobFate, fate);
        QFETCH(QString, message);
        QFETCH(QString, firstLine);
        StatusRig rig;
        rig.log->nextJobId = 12;
        rig.log->fate = fate;
        rig.log->fateReasons = {"paused"};
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), QString("Label: siap"));
        rig.status->set([](StatusScript& s) { s.silent = true; });  // the line keeps the fate
        const std::size_t before = rig.dialogs.shown.size();
        printUlang(w);
        QCOMPARE(rig.dialogs.shown.size(), before + 1);
        QCOMPARE(rig.dialogs.shown.back().caption, std::string("Informasi"));
        QCOMPARE(QString::fromStdString(rig.dialogs.shown.back().text), message);
        QCOMPARE(job(w), firstLine);
        QVERIFY(line(w)->jobShown().problem);
        // The spooler says nothing more: the job keeps what it was told.
        const auto reads = [&] {
            const std::lock_guard lock(rig.status->mutex);
            return rig.status->printerReads.size();
        };
        const std::size_t readsThen = reads();
        QTRY_VERIFY(reads() > readsThen + 1);
        QCOMPARE(shown(w), QString("Layanan cetak tidak menjawab"));
        QCOMPARE(job(w), firstLine);
    }

    // A queued job is no news: nothing is shown but the line.
    void queuedJobShowsNoMessage() {
        StatusRig rig;
        TFormMain& w = rig.start();
        const std::size_t before = rig.dialogs.shown.size();
        printUlang(w);
        QCOMPARE(rig.dialogs.shown.size(), before);
    }

    // A job that waits long is still followed, more slowly: once its queue
    // runs again it shows as printed, however long after.
    void aJobIsFollowedUntilItEndsHoweverLong() {
        StatusRig rig;
        rig.polling = StatusPoller::Intervals{kQuickPolling.job, kQuickPolling.idle,
                                              std::chrono::milliseconds(0),
                                              kQuickPolling.waitingJob};  // it waits long at once
        rig.log->nextJobId = 16;
        rig.status->set([](StatusScript& s) {
            s.printer = PrinterStatus{PrinterState::Stopped, {"paused"}, true, "Paused"};
        });
        TFormMain& w = rig.start();
        printUlang(w);
        QTRY_COMPARE(job(w), QString("Pekerjaan 16 menunggu: antrean dihentikan"));
        QCOMPARE(shown(w), QString("Label: berhenti (antrean dihentikan)"));
        const auto reads = [&] {
            const std::lock_guard lock(rig.status->mutex);
            return rig.status->jobReads.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(reads() >= 3, kFollowWait);
        QCOMPARE(job(w), QString("Pekerjaan 16 menunggu: antrean dihentikan"));

        rig.status->set([](StatusScript& s) {
            s.printer = PrinterStatus{};
            s.job = JobStatus{JobState::Completed, {}};
        });
        QTRY_COMPARE_WITH_TIMEOUT(job(w), QString("Pekerjaan 16 selesai"), kFollowWait);
        QCOMPARE(shown(w), QString("Label: siap"));
    }

    // With no job waiting the printer is still read: a queue that stops or
    // refuses jobs after a print shows within a few reads, and so does its
    // recovery, while the job's end stays on its own line.
    void aQueueThatStopsWhileIdleShows_data() {
        QTest::addColumn<PrinterStatus>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stopped") << PrinterStatus{PrinterState::Stopped, {"paused"}, true, "Paused"}
                                 << "Label: berhenti (antrean dihentikan)";
        QTest::newRow("refusing") << PrinterStatus{PrinterState::Idle, {}, false, ""}
                                  << "Label: tidak menerima pekerjaan";
        QTest::newRow("out of paper")
            << PrinterStatus{PrinterState::Idle, {"media-empty-error"}, true, ""}
            << "Label: kertas habis";
    }
    void aQueueThatStopsWhileIdleShows() {
        QFETCH(PrinterStatus, status);
        QFETCH(QString, expected);
        StatusRig rig;
        rig.log->nextJobId = 12;
        rig.status->set([](StatusScript& s) { s.job = JobStatus{JobState::Completed, {}}; });
        TFormMain& w = rig.start();
        printUlang(w);
        QTRY_COMPARE(job(w), QString("Pekerjaan 12 selesai"));

        rig.status->set([&](StatusScript& s) { s.printer = status; });
        QTRY_COMPARE_WITH_TIMEOUT(shown(w), expected, kRecoveryWait);
        QVERIFY(line(w)->printerShown().problem);
        QCOMPARE(job(w), QString("Pekerjaan 12 selesai"));
        rig.status->set([](StatusScript& s) { s.printer = PrinterStatus{}; });
        QTRY_COMPARE_WITH_TIMEOUT(shown(w), QString("Label: siap"), kRecoveryWait);
    }

    // A print service that cannot be connected to is said as such: not as
    // one that does not answer, nor as an empty printer list; and the line
    // comes back by itself once it can be reached.
    void unreachableServiceIsSaid_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<bool>("listFails");  // already at start
        QTest::addColumn<QString>("recovered");
        QTest::newRow("a printer selected") << QStringList{"Label"} << false << "Label: siap";
        QTest::newRow("no printer") << QStringList{} << false << "Tidak ada printer";
        QTest::newRow("list unread at start") << QStringList{"Label"} << true << "Label: siap";
    }
    void unreachableServiceIsSaid() {
        QFETCH(QStringList, printers);
        QFETCH(bool, listFails);
        QFETCH(QString, recovered);
        std::vector<std::string> names;
        for (const QString& name : printers) {
            names.push_back(name.toStdString());
        }
        StatusRig rig(names);
        if (listFails) {
            rig.log->failList = "cannot connect";
            rig.log->listUnreachable = true;
        }
        rig.status->set([](StatusScript& s) { s.unreachable = true; });
        TFormMain& w = rig.start();
        QTRY_COMPARE(shown(w), QString("Layanan cetak tidak dapat dihubungi"));
        QVERIFY(line(w)->printerShown().problem);
        rig.log->failList.reset();
        rig.status->set([](StatusScript& s) { s.unreachable = false; });
        QTRY_COMPARE_WITH_TIMEOUT(shown(w), recovered, kRecoveryWait);
    }

    // Lines longer than the window is wide wrap: their whole text is on the
    // window, one line below the other, inside the status area.
    void longLinesWrapInFull() {
        StatusRig rig({"Label", "Printer Gudang Belakang Lantai Dua"});
        rig.log->nextJobId = 7;
        rig.status->set([](StatusScript& s) {
            s.printer = PrinterStatus{PrinterState::Stopped, {"paused"}, false, "Paused"};
        });
        TFormMain& w = rig.start();
        w.findChild<QComboBox*>("cmbPrinter")->setCurrentIndex(1);
        printUlang(w);
        QTRY_COMPARE(job(w), QString("Pekerjaan 7 menunggu: antrean dihentikan"));
        QTRY_COMPARE(shown(w), QString("Tombol Cetak mencetak ke Label: berhenti (antrean "
                                       "dihentikan), tidak menerima pekerjaan; File \u2192 "
                                       "Cetak memakai Printer Gudang Belakang Lantai Dua"));
        QLabel* printerLine = label(w, "lblStatusPrinter");
        QLabel* jobLine = label(w, "lblStatusJob");
        QCOMPARE(printerLine->text(), shown(w));
        QCOMPARE(jobLine->text(), job(w));
        QVERIFY(printerLine->fontMetrics().horizontalAdvance(printerLine->text()) >
                printerLine->width());
        QTRY_VERIFY(printerLine->height() >= printerLine->heightForWidth(printerLine->width()));
        QVERIFY(jobLine->height() >= jobLine->heightForWidth(jobLine->width()));
        QVERIFY(jobLine->geometry().top() > printerLine->geometry().bottom());
        QVERIFY(jobLine->geometry().bottom() < line(w)->height());
    }

    void failedPrintReadsThePrinter() {
        StatusRig rig;
        rig.log->nextJobId = 5;
        rig.log->failFinish = "queue gone";
        TFormMain& w = rig.start();
        printUlang(w);  // the failure goes to the general error report
        QCOMPARE(rig.printer->jobId(), 0);
        QTRY_COMPARE(shown(w), QString("Label: siap"));
        QCOMPARE(job(w), QString());
    }
};

QTEST_MAIN(StatusLineTest)
#include "status_line_test.moc"
