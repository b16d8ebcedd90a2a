// The status lines of a window that prints through a private CUPS scheduler:
// a job followed until the printer's listener has taken it, also one that
// waited long on a stopped queue; a queue stopped and started again while
// idle; a scheduler that stops answering while the window goes on handling
// its events, and one that is gone.
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "printing/cups_spooler.h"
#include "scripted_dialogs.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"
#include "ui/main.h"
#include "ui/status_line.h"
#include "ui/status_poller.h"

using kalvor::CupsSpooler;
using kalvor::Printer;
using kalvor::StatusLine;
using kalvor::StatusPoller;
using kalvor::TFormMain;
using kalvor::testing::CaptureListener;
using kalvor::testing::PrivateCups;

namespace {

// Far above the reads' time limits, far below a hang.
constexpr int kHangGuard = 15000;

// The line comes back within a fifth of a second of the scheduler, not three.
constexpr StatusPoller::Intervals kQuickPolling{
    std::chrono::milliseconds(100), std::chrono::milliseconds(200), std::chrono::minutes(1),
    std::chrono::milliseconds(300)};

// The printer's line and the job's.
QString shown(TFormMain& w) {
    return QString::fromStdString(w.findChild<StatusLine*>("lblStatus")->printerShown().text);
}
QString job(TFormMain& w) {
    return QString::fromStdString(w.findChild<StatusLine*>("lblStatus")->jobShown().text);
}

}  // namespace

class StatusLineCupsTest : public QObject {
    Q_OBJECT

  private slots:
    // One scheduler for all: libcups keeps the server a thread first used,
    // and the reads run on pool threads that outlive a test.
    void initTestCase() {
        if (!PrivateCups::installed()) {
            QSKIP("CUPS is not installed; these tests need a real scheduler");
        }
        cups_.emplace();
        cups_->addRawQueue("Label", capture_.port());
    }

    void cleanupTestCase() { cups_.reset(); }

    void init() { openWindow(CupsSpooler::kDefaultTimeout); }

    void openWindow(std::chrono::milliseconds timeout) {
        window_.reset();
        printer_ = std::make_unique<Printer>(std::make_unique<CupsSpooler>(timeout));
        window_ = std::make_unique<TFormMain>(
            *printer_, dialogs_, std::filesystem::path(dir_.path().toStdU16String()),
            [] { return QDate(2026, 12, 15); },
            std::make_unique<CupsSpooler>(CupsSpooler::kStatusTimeout));
        window_->findChild<StatusPoller*>()->setIntervals(kQuickPolling);
        window_->show();
    }

    void cleanup() {
        if (cups_) {
            cups_->resume();
        }
        window_.reset();
        printer_.reset();
    }

    void jobIsCompletedOnceTheListenerHasIt() {
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        window_->findChild<QPushButton*>("bbtnCetakUlang")->click();
        const int id = printer_->jobId();
        QVERIFY(id > 0);
        QVERIFY(!capture_.take(1, std::chrono::milliseconds(kHangGuard)).empty());
        QTRY_COMPARE_WITH_TIMEOUT(job(*window_), QString("Pekerjaan %1 selesai").arg(id),
                                  kHangGuard);
        QCOMPARE(shown(*window_), QString("Label: siap"));
    }

    // An event posted while a read waits for the silent scheduler is handled
    // before the read gives up; the line says the print service does not
    // answer, and recovers by itself once it answers again.
    void silentSchedulerIsSaidAndTheWindowResponds() {
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        // A read begun well before the pause, slow on a loaded machine, would
        // give up earlier than one that meets the pause at its start.
        auto* line = window_->findChild<StatusLine*>("lblStatus");
        QTRY_VERIFY_WITH_TIMEOUT(!line->reads(), kHangGuard);
        cups_->pause();
        QElapsedTimer clock;
        clock.start();
        line->followLastJob();
        std::optional<qint64> handledAt;
        QString shownThen;
        QTimer::singleShot(0, window_.get(), [&] {
            handledAt = clock.elapsed();
            shownThen = shown(*window_);
        });
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Layanan cetak tidak menjawab"),
                                  kHangGuard);
        const qint64 unknownAt = clock.elapsed();
        QVERIFY(handledAt.has_value());
        QVERIFY(*handledAt < unknownAt);
        QVERIFY(unknownAt >= CupsSpooler::kStatusTimeout.count() / 2);
        // Until the read gives up, the printer keeps the state last read.
        QCOMPARE(shownThen, QString("Label: siap"));
        QCOMPARE(job(*window_), QString());
        cups_->resume();
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
    }

    // The scheduler stops before the print: the window goes on painting and
    // says it is sending while the print waits, the job is reported as not
    // printed, and nothing prints once the scheduler goes on.
    void stoppedSchedulerDuringAPrint() {
        openWindow(std::chrono::milliseconds(1000));
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        cups_->pause();
        QString during;
        QTimer::singleShot(300, window_.get(), [&] { during = job(*window_); });
        QString failure;
        try {
            window_->bbtnCetakUlangClick();
        } catch (const std::exception& e) {
            failure = QString::fromStdString(e.what());
        }
        QCOMPARE(during, QString("Mengirim ke printer..."));
        QVERIFY2(failure.startsWith("Pekerjaan cetak \"Kalvor\" tidak dicetak: Printer \"Label\" "
                                    "tidak menerima pekerjaan: layanan cetak tidak menjawab"),
                 qPrintable(failure));
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Layanan cetak tidak menjawab"),
                                  kHangGuard);
        cups_->resume();
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        QVERIFY(capture_.take(1, std::chrono::milliseconds(3000)).empty());
    }

    // A stopped queue keeps the job: the window says it is held, never that
    // it printed, and it prints once the queue runs again.
    void heldJobOnAStoppedQueueIsTold() {
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        capture_.take(0, std::chrono::milliseconds(0));  // what earlier cases left
        cups_->disable("Label");
        const std::size_t before = dialogs_.shown.size();
        window_->bbtnCetakUlangClick();
        cups_->enable("Label");
        QCOMPARE(dialogs_.shown.size(), before + 1);
        const QString message = QString::fromStdString(dialogs_.shown.back().text);
        QVERIFY2(message.contains(
                     QString("Pekerjaan %1 ditahan: antrean dihentikan.").arg(printer_->jobId())),
                 qPrintable(message));
        QVERIFY(!capture_.take(1, std::chrono::milliseconds(kHangGuard)).empty());
    }

    // A job held on a stopped queue is followed past the time it is read
    // closely: once the queue is started again, long after, the line says
    // it printed, and the printer's line that the queue runs.
    void aJobHeldLongIsFollowedUntilItPrints() {
        window_->findChild<StatusPoller*>()->setIntervals({kQuickPolling.job, kQuickPolling.idle,
                                                           std::chrono::milliseconds(300),
                                                           kQuickPolling.waitingJob});
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        capture_.take(0, std::chrono::milliseconds(0));  // what earlier cases left
        cups_->disable("Label");
        window_->bbtnCetakUlangClick();
        const int held = printer_->jobId();
        QVERIFY(held > 0);
        QTRY_COMPARE_WITH_TIMEOUT(job(*window_),
                                  QString("Pekerjaan %1 menunggu: antrean dihentikan").arg(held),
                                  kHangGuard);
        QCOMPARE(shown(*window_), QString("Label: berhenti (antrean dihentikan)"));
        QTest::qWait(1000);  // well past the time it is read closely
        QCOMPARE(job(*window_), QString("Pekerjaan %1 menunggu: antrean dihentikan").arg(held));

        cups_->enable("Label");
        QVERIFY(!capture_.take(1, std::chrono::milliseconds(kHangGuard)).empty());
        QTRY_COMPARE_WITH_TIMEOUT(job(*window_), QString("Pekerjaan %1 selesai").arg(held),
                                  kHangGuard);
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
    }

    // With no job waiting, a queue stopped or set to refuse jobs shows
    // within a few reads, and so does its start again.
    void aQueueStoppedWhileIdleShowsAndRecovers_data() {
        QTest::addColumn<bool>("refuse");  // cupsreject rather than cupsdisable
        QTest::addColumn<QString>("stopped");
        QTest::newRow("disabled") << false << "Label: berhenti (antrean dihentikan)";
        QTest::newRow("rejecting") << true << "Label: tidak menerima pekerjaan";
    }
    void aQueueStoppedWhileIdleShowsAndRecovers() {
        QFETCH(bool, refuse);
        QFETCH(QString, stopped);
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        refuse ? cups_->reject("Label") : cups_->disable("Label");
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), stopped, kHangGuard);
        refuse ? cups_->accept("Label") : cups_->enable("Label");
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
    }

    // Last: the scheduler is gone for good. A service that cannot be
    // connected to is not one that does not answer.
    void goneSchedulerIsSaidAsUnreachable() {
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Label: siap"), kHangGuard);
        cups_->stop();
        QTRY_COMPARE_WITH_TIMEOUT(shown(*window_), QString("Layanan cetak tidak dapat dihubungi"),
                                  kHangGuard);
    }

  private:
    QTemporaryDir dir_;
    CaptureListener capture_;
    std::optional<PrivateCups> cups_;
    std::unique_ptr<Printer> printer_;
    kalvor::testing::ScriptedDialogs dialogs_;
    std::unique_ptr<TFormMain> window_;
};

QTEST_MAIN(StatusLineCupsTest)
#include "status_line_cups_test.moc"
