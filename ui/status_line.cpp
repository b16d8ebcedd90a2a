#include "status_line.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

// Lines up with the caption "Printer :" above it.
constexpr int kIndent = 23;
constexpr char kProblemColour[] = "#b00000";

}  // namespace

StatusLine::StatusLine(Printer& printer, std::unique_ptr<SpoolerBackend> reader, QWidget* parent)
    : QLabel(parent), printer_(printer), reader_(std::move(reader)) {
    setObjectName("lblStatus");
    setContentsMargins(kIndent, 0, kIndent, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    poll_.setSingleShot(true);
    connect(&poll_, &QTimer::timeout, this, &StatusLine::startRead);
    connect(&watcher_, &QFutureWatcher<Result>::finished, this, &StatusLine::takeResult);
}

// A read still waiting for a silent spooler finishes on its own: it holds
// the reader, and its result goes nowhere.
StatusLine::~StatusLine() {
    poll_.stop();
    watcher_.disconnect();
}

void StatusLine::readPrinter() {
    const Request request{selectedPrinter(), 0};
    if (!last_ || last_->request.printer != request.printer || last_->request.jobId != 0) {
        last_.reset();
    }
    wanted_ = request;
    sending_ = false;
    poll_.stop();
    startRead();
    refresh();
}

void StatusLine::followLastJob() {
    finished_ = printer_.LastJob();
    wanted_ = Request{selectedPrinter(), finished_.id};
    last_.reset();
    sending_ = false;
    poll_.stop();
    following_.start();
    startRead();
    refresh();
}

void StatusLine::setChosen(const std::string& chosen) {
    chosen_ = chosen;
    refresh();
}

void StatusLine::showSending() {
    sending_ = true;
    refresh();
}

std::string StatusLine::selectedPrinter() {
    return printer_.PrinterName();
}

// One read at a time: a read wanted while one waits runs when it is back.
// Without a printer there is nothing to read, unless the list itself could
// not be read: then the list is asked for.
void StatusLine::startRead() {
    if (wanted_.printer.empty() && !printer_.PrinterListError()) {
        return;
    }
    if (watcher_.isRunning()) {
        readAgain_ = true;
        return;
    }
    Request request = wanted_;
    request.readJob = wanted_.jobId != 0 && jobWaits();
    watcher_.setFuture(
        QtConcurrent::run([reader = reader_, request] { return read(reader.get(), request); }));
}

// A failed read leaves an empty state: unknown, or silent when the spooler
// said nothing at all.
StatusLine::Result StatusLine::read(SpoolerBackend* reader, const Request& request) {
    Result result{request, std::nullopt, std::nullopt};
    if (reader == nullptr) {
        return result;
    }
    const auto attempt = [&result](const auto& step) {
        try {
            step();
        } catch (const SpoolerSilentError&) {
            result.silent = true;
        } catch (const std::exception&) {
        }
    };
    if (request.printer.empty()) {
        attempt([&] {
            reader->listPrinters();
            result.listAnswered = true;
        });
        return result;
    }
    attempt([&] { result.printer = reader->printerStatus(request.printer); });
    if (request.readJob && !result.silent) {
        attempt([&] { result.job = reader->jobStatus(request.printer, request.jobId); });
    }
    return result;
}

void StatusLine::takeResult() {
    Result result = watcher_.result();
    const bool current =
        result.request.printer == wanted_.printer && result.request.jobId == wanted_.jobId;
    if (current) {
        // A job read no more keeps the state it was last read in.
        if (!result.request.readJob && last_) {
            result.job = last_->job;
        }
        last_ = result;
        refresh();
    }
    if (std::exchange(readAgain_, false)) {
        startRead();
        return;
    }
    pollLater();
    if (current && result.listAnswered) {
        emit spoolerAnswers();
    }
}

// A job is followed closely for a while; otherwise the printer is read now
// and then, so that the line shows a spooler that stops or comes back.
void StatusLine::pollLater() {
    poll_.start(wanted_.jobId != 0 && jobWaits() ? kPollInterval : kIdleInterval);
}

bool StatusLine::jobWaits() const {
    const bool ended = last_ && last_->job && jobEnded(last_->job->state);
    return !ended && following_.isValid() && following_.elapsed() < kFollowTime.count();
}

void StatusLine::refresh() {
    const std::string selected = selectedPrinter();
    if (sending_) {
        show(sendingText());
    } else if (printer_.PrinterListError() || (last_ && last_->silent)) {
        show(spoolerSilentText());
    } else if (printer_.Printers().empty()) {
        show(noPrinterText());
    } else if (selected.empty()) {
        show(noPrinterSelectedText());
    } else if (!chosen_.empty()) {
        show(printerChoiceHint(selected, chosen_));
    } else if (wanted_.jobId != 0) {
        // Until the spooler has answered, the job is as it was handed over.
        show(last_ ? jobStatusText(wanted_.jobId, last_->job, last_->printer)
                   : finishedJobText(finished_));
    } else if (last_) {
        show(printerStatusText(wanted_.printer, last_->printer));
    } else {
        show(readingStatusText(selected));
    }
}

void StatusLine::show(const StatusText& text) {
    shown_ = text;
    const QString full = toQString(text.text);
    const int room = width() - contentsMargins().left() - contentsMargins().right();
    setText(fontMetrics().elidedText(full, Qt::ElideRight, room));
    setToolTip(full);
    // A palette colour rather than a style sheet, which would give the line a
    // style of its own to build and apply; an empty palette is the window's.
    QPalette colours;
    if (text.problem) {
        colours.setColor(QPalette::WindowText, QColor(kProblemColour));
    }
    setPalette(colours);
    setProperty("problem", text.problem);
}

}  // namespace kalvor
