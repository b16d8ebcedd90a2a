// The status line's reads, without the line: a job followed until it ends,
// the state it keeps once it is read no more, and a printer read on its own.
#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <memory>

#include "printing/printer.h"
#include "tests/support/fake_spooler.h"
#include "ui/status_poller.h"

using kalvor::JobState;
using kalvor::JobStatus;
using kalvor::Printer;
using kalvor::StatusPoller;
using kalvor::testing::FakeSpooler;
using kalvor::testing::SpoolerLog;
using kalvor::testing::StatusScript;

namespace {

using std::chrono::milliseconds;

// Only a read that never comes waits this long.
constexpr int kPatience = 10000;

struct PollerRig {
    PollerRig() {
        log->printers = {"Label"};
        log->nextJobId = 12;
        printer = std::make_unique<Printer>(std::make_unique<FakeSpooler>(log));
        poller = std::make_unique<StatusPoller>(
            *printer, std::make_unique<FakeSpooler>(log, status), nullptr);
    }

    void print() {
        printer->Title = "Kalvor";
        printer->RawMode = true;
        printer->BeginDoc();
        std::size_t written = 0;
        printer->Write("x", 1, written);
        printer->EndDoc();
    }

    std::size_t jobReads() {
        const std::lock_guard lock(status->mutex);
        return status->jobReads.size();
    }
    std::size_t printerReads() {
        const std::lock_guard lock(status->mutex);
        return status->printerReads.size();
    }

    std::shared_ptr<SpoolerLog> log = std::make_shared<SpoolerLog>();
    std::shared_ptr<StatusScript> status = std::make_shared<StatusScript>();
    std::unique_ptr<Printer> printer;
    std::unique_ptr<StatusPoller> poller;
};

}  // namespace

class StatusPollerTest : public QObject {
    Q_OBJECT

  private slots:
    // A job is read until it ends, however long it waits: every `job`
    // interval at first, every `waitingJob` once it has waited `closely`, and
    // once it has ended only the printer is read, every `idle` interval.
    void aJobIsFollowedUntilItEndsMoreSlowlyOnceItWaitsLong_data() {
        QTest::addColumn<int>("closely");   // ms
        QTest::addColumn<int>("expected");  // the wait while the job waits, ms
        QTest::newRow("just handed over") << 60000 << 20;
        QTest::newRow("waiting long") << 0 << 70;
    }
    void aJobIsFollowedUntilItEndsMoreSlowlyOnceItWaitsLong() {
        QFETCH(int, closely);
        QFETCH(int, expected);
        PollerRig rig;
        rig.poller->setIntervals(
            {milliseconds(20), milliseconds(50), milliseconds(closely), milliseconds(70)});
        rig.status->set([](StatusScript& s) { s.job = JobStatus{JobState::Pending, {}}; });
        rig.print();
        rig.poller->followLastJob();
        QTRY_VERIFY_WITH_TIMEOUT(rig.jobReads() >= 3, kPatience);
        QCOMPARE(rig.poller->nextRead(), milliseconds(expected));

        rig.status->set([](StatusScript& s) { s.job = JobStatus{JobState::Completed, {}}; });
        QTRY_COMPARE_WITH_TIMEOUT(rig.poller->reading()->job->state, JobState::Completed,
                                  kPatience);
        const std::size_t jobReads = rig.jobReads();
        const std::size_t printerReads = rig.printerReads();
        QTRY_VERIFY_WITH_TIMEOUT(rig.printerReads() >= printerReads + 3, kPatience);
        QCOMPARE(rig.jobReads(), jobReads);
        QCOMPARE(rig.poller->nextRead(), milliseconds(50));
    }

    // An ended job is read no more at once.
    void anEndedJobIsReadNoMore() {
        PollerRig rig;
        rig.poller->setIntervals(
            {milliseconds(20), milliseconds(20), std::chrono::minutes(1), milliseconds(20)});
        rig.status->set([](StatusScript& s) { s.job = JobStatus{JobState::Completed, {}}; });
        rig.print();
        rig.poller->followLastJob();
        QTRY_VERIFY_WITH_TIMEOUT(rig.jobReads() >= 1, kPatience);
        const std::size_t printerReads = rig.printerReads();
        QTRY_VERIFY_WITH_TIMEOUT(rig.printerReads() >= printerReads + 3, kPatience);
        QCOMPARE(rig.jobReads(), std::size_t{1});
        QCOMPARE(rig.poller->reading()->job->state, JobState::Completed);
    }

    // Until the first read is back there is nothing read; the handed-over job
    // is what there is to say.
    void theHandedOverJobUntilTheFirstRead() {
        PollerRig rig;
        rig.print();
        QSignalSpy changed(rig.poller.get(), &StatusPoller::changed);
        rig.poller->followLastJob();
        QVERIFY(!rig.poller->reading().has_value());
        QCOMPARE(rig.poller->handedOver().id, 12);
        QVERIFY(changed.wait(kPatience));
        QVERIFY(rig.poller->reading().has_value());
        QCOMPARE(rig.poller->printerName(), std::string("Label"));
    }

    // Reading the printer drops the followed job.
    void readingThePrinterDropsTheJob() {
        PollerRig rig;
        rig.print();
        rig.poller->followLastJob();
        rig.poller->readPrinter();
        QCOMPARE(rig.poller->jobId(), 0);
        QSignalSpy changed(rig.poller.get(), &StatusPoller::changed);
        QVERIFY(changed.wait(kPatience));
        QVERIFY(!rig.poller->reading()->job.has_value());
    }
};

QTEST_GUILESS_MAIN(StatusPollerTest)
#include "status_poller_test.moc"
