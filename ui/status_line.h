#pragma once

#include <QLabel>
#include <memory>
#include <string>

#include "printing/printer.h"
#include "printing/spooler_backend.h"
#include "status_poller.h"
#include "status_text.h"

namespace kalvor {

// The line below the printer drop-down: the selected printer and its state,
// which printer the buttons print on when the drop-down shows another, and
// the fate of the last job, as its StatusPoller reads them. A spooler that
// does not answer shows as "Layanan cetak tidak menjawab", a read the
// spooler refuses as "status tidak diketahui".
class StatusLine : public QLabel {
    Q_OBJECT
  public:
    StatusLine(Printer& printer, std::unique_ptr<SpoolerBackend> reader, QWidget* parent);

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
    void show(const StatusText& text);
    void refresh();
    StatusText polledText() const;

    Printer& printer_;
    StatusPoller poller_;
    std::string chosen_;
    bool sending_ = false;
    StatusText shown_;
};

}  // namespace kalvor
