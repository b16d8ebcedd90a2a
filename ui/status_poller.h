#pragma once

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/printer.h"
#include "printing/spooler_backend.h"

namespace kalvor {

// Reads what the status line shows: the selected printer's state and the
// last job's. The reads go to a spooler back-end of its own on a thread of
// its own, one read at a time, and come back as `changed`, so a spooler that
// does not answer never stops the window. A job is read again until it ends
// (printed, cancelled, aborted), however long that takes: every `job`
// interval for the first `closely`, then every `waitingJob`. With no job to
// follow the printer is read every `idle` interval, so that the line follows
// a queue or a spooler that stops or comes back by itself. With no printer
// to read (the list could not be read, or is empty) those reads ask for the
// list, so that a spooler that cannot be reached shows as such; the idle
// reads of a printer ask for it too. spoolerAnswers is emitted when the list
// is given while the printer object's could not be read, or differs from it:
// a printer added while the window runs is found.
class StatusPoller : public QObject {
    Q_OBJECT
  public:
    struct Intervals {
        std::chrono::milliseconds job{2000};
        std::chrono::milliseconds idle{3000};
        std::chrono::milliseconds closely{60000};
        std::chrono::milliseconds waitingJob{5000};
    };

    // What the last read found; an empty state is one the spooler refused to
    // tell, or, when `silent`, one it said nothing of at all (`unreachable`:
    // it could not even be connected to).
    struct Reading {
        std::optional<PrinterStatus> printer;
        std::optional<JobStatus> job;
        bool silent = false;
        bool unreachable = false;
    };

    StatusPoller(Printer& printer, std::unique_ptr<SpoolerBackend> reader, QObject* parent);
    ~StatusPoller() override;

    // The next wait takes them; tests make them short.
    void setIntervals(const Intervals& intervals) { intervals_ = intervals; }

    // Reads the selected printer's state; a job followed before is dropped.
    void readPrinter();
    // Follows the printer object's last job (its printer's state if it has none).
    void followLastJob();

    // The printer read and the job followed (0: none), as last asked for.
    const std::string& printerName() const { return wanted_.printer; }
    int jobId() const { return wanted_.jobId; }
    // The followed job as the printer object handed it over.
    const FinishedJob& handedOver() const { return finished_; }
    // The last read of what was asked for; none until it has come back.
    std::optional<Reading> reading() const;
    // Whether a read is under way.
    bool reads() const { return watcher_.isRunning(); }
    // The wait before the next read, as the last read set it.
    std::chrono::milliseconds nextRead() const { return poll_.intervalAsDuration(); }

  signals:
    void changed();
    // The spooler gave a printer list after the printer object's could not
    // be read, or one other than it.
    void spoolerAnswers();

  private:
    struct Request {
        std::string printer;  // empty: the printer list is asked for
        int jobId = 0;
        bool readJob = false;  // false once the job has ended or is followed no more
    };
    struct Result {
        Request request;
        Reading reading;
        bool listAnswered = false;  // the list was asked for and given
        std::vector<std::string> printers;
    };

    void startRead();
    void takeResult();
    void pollLater();
    // A job is followed and has not ended.
    bool jobWaits() const;
    static Result read(SpoolerBackend* reader, const Request& request);

    Printer& printer_;
    std::shared_ptr<SpoolerBackend> reader_;
    Intervals intervals_;
    QFutureWatcher<Result> watcher_;
    QTimer poll_;
    QElapsedTimer following_;
    bool readAgain_ = false;
    Request wanted_;
    std::optional<Result> last_;
    FinishedJob finished_;
};

}  // namespace kalvor
