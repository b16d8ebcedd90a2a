#pragma once

#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "printing/printer.h"
#include "printing/spooler_backend.h"
#include "status_poller.h"
#include "status_text.h"

namespace kalvor {

// The two lines below the printer drop-down, as its StatusPoller reads them.
// The first is the printer the buttons print on and its state ("Label:
// siap"), which is also what the hint says while the drop-down shows another
// printer ("Tombol Cetak mencetak ke Label: siap; File → Cetak memakai
// Kasir"), or what keeps the printers from being known: a print service
// that cannot be reached ("Layanan cetak tidak dapat dihubungi"), one that
// does not answer ("Layanan cetak tidak menjawab"), no printer. The second
// follows the last job to its end, and stays empty until there is one. Each
// line wraps rather than being cut, in the error colour when it tells of a
// problem.
class StatusLine : public QWidget {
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
    // "Mengirim ke printer..." on the job's line until the job is followed.
    void showSending();
    // What the line says of a printer's profile after its name; nothing
    // when `profileOf` gives nothing.
    void nameProfiles(std::function<std::string(const std::string& printer)> profileOf) {
        profileOf_ = std::move(profileOf);
    }

    const StatusText& printerShown() const { return printerShown_; }
    const StatusText& jobShown() const { return jobShown_; }
    // Whether a read of the spooler is under way.
    bool reads() const { return poller_.reads(); }

  signals:
    // The spooler gave a printer list after the printer object's could not
    // be read, or one other than it.
    void spoolerAnswers();

  private:
    void refresh();
    StatusText printerText();
    StatusText jobText() const;
    static void show(QLabel& label, const StatusText& text);

    Printer& printer_;
    StatusPoller poller_;
    QLabel* printerLine_;
    QLabel* jobLine_;
    std::string chosen_;
    std::function<std::string(const std::string&)> profileOf_;
    bool sending_ = false;
    std::pair<std::string, StatusText> lastState_;  // a printer's name and state
    StatusText printerShown_;
    StatusText jobShown_;
};

}  // namespace kalvor
