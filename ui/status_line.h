#pragma once

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "printing/printer.h"
#include "printing/spooler_backend.h"
#include "printing/status_text.h"

namespace kalvor {

// The line below the printer drop-down: the selected printer and its state,
// which printer the buttons print on when the drop-down shows another, and
// the fate of the last job. States are read by a spooler back-end of its own
// on a thread of its own, one read at a time, and posted back, so a spooler
// that does not answer never stops the window: it shows as "Layanan cetak
// tidak menjawab", a read the spooler refuses as "status tidak diketahui". A
// job is read again every kPollInterval until it ends or kFollowTime has
// passed; the printer every kIdleInterval, so that the line follows a
// spooler that stops or comes back by itself. While the printer list could
// not be read, those reads ask for the list, and spoolerAnswers is emitted
// once it is given.
class StatusLine : public QLabel {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kPollInterval{2000};
    static constexpr std::chrono::milliseconds kIdleInterval{3000};
    static constexpr std::chrono::milliseconds kFollowTime{60000};

    StatusLine(Printer& printer, std::unique_ptr<SpoolerBackend> reader, QWidget* parent);
    ~StatusLine() override;

    // Reads the selected printer's state; a job followed before is dropped.
    void readPrinter();
    // Follows the printer object's last job (its printer's state if it has none).
    void followLastJob();
    // The printer the drop-down shows when it is not the selected one; empty
    // when it is.
    void setChosen(const std::string& chosen);
    // "Mengirim ke printer..." until the job is followed.
    void showSending();

    const StatusText& shown() const { return shown_; }

  signals:
    // The spooler gave its printer list after the printer object's could not
    // be read.
    void spoolerAnswers();

  private:
    struct Request {
        std::string printer;  // empty: the printer list is asked for
        int jobId = 0;
        bool readJob = false;  // false once the job has ended or is followed no more
    };
    struct Result {
        Request request;
        std::optional<PrinterStatus> printer;
        std::optional<JobStatus> job;
        bool silent = false;        // the spooler could not be reached or did not answer
        bool listAnswered = false;  // the list was asked for and given
    };

    void startRead();
    void takeResult();
    void pollLater();
    // The followed job has not ended and is still followed.
    bool jobWaits() const;
    static Result read(SpoolerBackend* reader, const Request& request);
    void show(const StatusText& text);
    void refresh();
    std::string selectedPrinter();

    Printer& printer_;
    std::shared_ptr<SpoolerBackend> reader_;
    QFutureWatcher<Result> watcher_;
    QTimer poll_;
    QElapsedTimer following_;
    bool readAgain_ = false;
    Request wanted_;
    std::optional<Result> last_;
    std::string chosen_;
    FinishedJob finished_;  // the followed job as the printer object handed it over
    bool sending_ = false;
    StatusText shown_;
};

}  // namespace kalvor
