// The status line's reads, without the line: how long a job is followed, the
// state it keeps once it is read no more, and a printer read on its own.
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
    // A job that never ends is read no more once it has been followed for
    // the follow time; the printer still is, and the job keeps the state it
    // was last read in.
    void aJobIsFollowedForTheFollowTimeOnly() {
        PollerRig rig;
        const milliseconds follow(150);
        rig.poller->setIntervals({milliseconds(20), milliseconds(20), follow});
        rig.status->set([](StatusScript& s) { s.job = JobStatus{JobState::Processing, {}}; });
        rig.print();
        rig.poller->followLastJob();
        QCOMPARE(rig.poller->jobId(), 12);
        QTRY_VERIFY_WITH_TIMEOUT(rig.jobReads() >= 2, kPatience);

        QTest::qWait(static_cast<int>(follow.count()) * 3);  // the follow time is over
        const std::size_t jobReads = rig.jobReads();
        const std::size_t printerReads = rig.printerReads();
        QTRY_VERIFY_WITH_TIMEOUT(rig.printerReads() >= printerReads + 3, kPatience);
        QCOMPARE(rig.jobReads(), jobReads);
        QVERIFY(rig.poller->reading()->job.has_value());
        QCOMPARE(rig.poller->reading()->job->state, JobState::Processing);
    }

    // An ended job is read no more at once.
    void anEndedJobIsReadNoMore() {
        PollerRig rig;
        rig.poller->setIntervals({milliseconds(20), milliseconds(20), std::chrono::minutes(1)});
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
