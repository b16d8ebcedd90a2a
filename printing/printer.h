#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "spooler_backend.h"

namespace kalvor {

// The process-wide printer object: the list of printers, the selected one,
// and raw documents on it. Written bytes are buffered and handed to the
// spooler in large pieces; a spooler failure during a document is kept and
// raised by EndDoc or Abort, once the document is closed, so that no job fails
// silently and the next document can always start. A failed job is reported
// as not printed (SpoolerError) only when nothing of it can print; when its
// cancellation could not be confirmed the error is a JobMayPrintError.
class Printer {
  public:
    // Runs one call to the spooler and returns when it has returned, passing
    // its failure on. The window runs the calls so that it keeps painting
    // while a spooler makes it wait; by default they run where they are made.
    using SpoolerWait = std::function<void(const std::function<void()>& call)>;

    explicit Printer(std::unique_ptr<SpoolerBackend> spooler);
    ~Printer();

    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Read from the spooler at the first use and kept for the run; the first
    // use also selects the first printer. A list that cannot be read is
    // empty, and its reason is kept: printing then says it.
    const std::vector<std::string>& Printers();
    int PrinterIndex();
    // The selected printer's name; empty when none is selected.
    std::string PrinterName();
    // The reason the list could not be read; empty when it was read.
    const std::optional<std::string>& printerListError();
    // Starts the first reading of the list (and the selection of the first
    // printer) on a thread of its own, so that the spooler answers while the
    // window is being built; the first use of the list waits for it. Such a
    // read makes no spooler wait: nothing is shown yet.
    void readPrintersAhead();
    // Whether that was because the spooler could not be reached at all.
    bool printerListUnreachable();
    // Reads a list that could not be read once more, as its first use does;
    // a list that was read is kept. True when a list was read now.
    bool retryPrinters();
    // Reads the list again, also one that was read, so that a printer added
    // since is found: the selected printer stays selected while it is listed,
    // and with none selected the first is, as at the first use. A spooler
    // that does not answer now leaves the list as it was; so does a document
    // being written. True when the list changed.
    bool readPrintersAgain();

    // The position of the printer `name` names in the list, as SetPrinter
    // finds it (letter case ignored; "*" is the default printer, listed
    // first); -1 when none is listed by that name.
    int indexOfPrinter(std::string_view name);
    // Selects by name, letter case ignored; "*" is the default printer.
    void SetPrinter(std::string_view name);

    std::string Title;
    bool RawMode = false;

    void BeginDoc();
    void Write(const void* buffer, std::size_t count, std::size_t& written);
    void EndDoc();
    // Gives the open document up: what was written is not printed (bytes not
    // yet handed over are dropped, the spooler cancels the rest).
    void Abort();

    bool Printing() const { return documentOpen_; }
    // The last job EndDoc handed over and what the spooler said became of it;
    // its number is 0 when the last document failed or the spooler gives none.
    const FinishedJob& lastJob() const { return lastJob_; }
    // How many documents have begun in this run: tells whether a command
    // printed at all.
    int documents() const { return documents_; }
    int jobId() const { return lastJob_.id; }

    void setSpoolerWait(SpoolerWait wait) { wait_ = std::move(wait); }

    static constexpr std::size_t kBufferSize = 64 * 1024;

  private:
    void loadPrinters();
    // After a new list: the printer of that name, or the first when none
    // was selected; a printer gone from the list leaves none selected.
    void keepSelected(const std::string& selected);
    // Waits for a list being read ahead.
    void settle();
    void selectIndex(int index);
    void flush();
    // Keeps the failure and gives the job up.
    void fail(const SpoolerError& failure);
    void giveUp();
    // Ends the open document; raises the spooler failure it met, if any.
    void closeDocument();
    void waitFor(const std::function<void()>& call);

    std::unique_ptr<SpoolerBackend> spooler_;
    std::optional<std::vector<std::string>> printers_;
    std::optional<std::string> listError_;
    bool listUnreachable_ = false;
    int index_ = -1;
    bool printerOpen_ = false;
    bool documentOpen_ = false;
    FinishedJob lastJob_;
    int documents_ = 0;
    std::string buffer_;
    std::optional<std::string> jobError_;
    bool mayPrint_ = false;  // the job failed and its cancellation was not confirmed
    SpoolerWait wait_;
    bool waiting_ = false;
    // The thread the spooler wait belongs to; a read ahead runs on another.
    std::thread::id owner_ = std::this_thread::get_id();
    std::future<void> ahead_;
};

}  // namespace kalvor
