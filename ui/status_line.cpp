#include "status_line.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "qt_text.h"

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
    poll_.setInterval(kPollInterval);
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
    poll_.stop();
    startRead();
    refresh();
}

void StatusLine::followLastJob() {
    wanted_ = Request{selectedPrinter(), printer_.JobId()};
    last_.reset();
    poll_.stop();
    following_.start();
    startRead();
    refresh();
}

void StatusLine::setChosen(const std::string& chosen) {
    chosen_ = chosen;
    refresh();
}

std::string StatusLine::selectedPrinter() {
    const int index = printer_.PrinterIndex();
    return index < 0 ? std::string() : printer_.Printers()[static_cast<std::size_t>(index)];
}

// One read at a time: a read wanted while one waits runs when it is back.
void StatusLine::startRead() {
    if (wanted_.printer.empty()) {
        return;
    }
    if (watcher_.isRunning()) {
        readAgain_ = true;
        return;
    }
    watcher_.setFuture(QtConcurrent::run([reader = reader_, request = wanted_] {
        Result result{request, std::nullopt, std::nullopt};
        if (reader == nullptr) {
            return result;
        }
        try {
            result.printer = reader->printerStatus(request.printer);
        } catch (const std::exception&) {
        }
        if (request.jobId != 0) {
            try {
                result.job = reader->jobStatus(request.printer, request.jobId);
            } catch (const std::exception&) {
            }
        }
        return result;
    }));
}

// A failed read leaves an empty state, shown as unknown.
void StatusLine::takeResult() {
    const Result result = watcher_.result();
    const bool current =
        result.request.printer == wanted_.printer && result.request.jobId == wanted_.jobId;
    if (current) {
        last_ = result;
        refresh();
    }
    if (std::exchange(readAgain_, false)) {
        startRead();
        return;
    }
    const bool jobWaits =
        wanted_.jobId != 0 && (!current || !result.job || !jobEnded(result.job->state));
    if (jobWaits && following_.elapsed() < kFollowTime.count()) {
        poll_.start();
    }
}

void StatusLine::refresh() {
    const std::string selected = selectedPrinter();
    if (printer_.Printers().empty()) {
        show(noPrinterText());
    } else if (selected.empty()) {
        show(noPrinterSelectedText());
    } else if (!chosen_.empty()) {
        show(printerChoiceHint(selected, chosen_));
    } else if (wanted_.jobId != 0) {
        // Until the spooler has answered, the job is only handed over.
        show(last_ ? jobStatusText(wanted_.jobId, last_->job, last_->printer)
                   : jobStatusText(wanted_.jobId, JobStatus{}, std::nullopt));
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
