#include "status_poller.h"

#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <utility>

#include "printing/spooler_reasons.h"

namespace kalvor {

StatusPoller::StatusPoller(Printer& printer, std::unique_ptr<SpoolerBackend> reader,
                           QObject* parent)
    : QObject(parent), printer_(printer), reader_(std::move(reader)) {
    setObjectName("statusPoller");
    poll_.setSingleShot(true);
    connect(&poll_, &QTimer::timeout, this, &StatusPoller::startRead);
    connect(&watcher_, &QFutureWatcher<Result>::finished, this, &StatusPoller::takeResult);
}

// A read still waiting for a silent spooler finishes on its own: it holds
// the reader, and its result goes nowhere.
StatusPoller::~StatusPoller() {
    poll_.stop();
    watcher_.disconnect();
}

void StatusPoller::readPrinter() {
    const Request request{printer_.PrinterName(), 0};
    if (!last_ || last_->request.printer != request.printer || last_->request.jobId != 0) {
        last_.reset();
    }
    wanted_ = request;
    poll_.stop();
    startRead();
}

void StatusPoller::followLastJob() {
    finished_ = printer_.lastJob();
    wanted_ = Request{printer_.PrinterName(), finished_.id};
    last_.reset();
    poll_.stop();
    following_.start();
    startRead();
}

std::optional<StatusPoller::Reading> StatusPoller::reading() const {
    if (!last_) {
        return std::nullopt;
    }
    return last_->reading;
}

// One read at a time: a read wanted while one waits runs when it is back.
// Without a printer the list is asked for.
void StatusPoller::startRead() {
    if (watcher_.isRunning()) {
        readAgain_ = true;
        return;
    }
    Request request = wanted_;
    request.readJob = jobWaits();
    watcher_.setFuture(
        QtConcurrent::run([reader = reader_, request] { return read(reader.get(), request); }));
}

// A failed read leaves an empty state: unknown, or silent when the spooler
// said nothing at all.
StatusPoller::Result StatusPoller::read(SpoolerBackend* reader, const Request& request) {
    Result result{request, {}, false, {}};
    if (reader == nullptr) {
        return result;
    }
    Reading& reading = result.reading;
    const auto attempt = [&reading](const auto& step) {
        try {
            step();
        } catch (const SpoolerUnreachableError&) {
            reading.silent = true;
            reading.unreachable = true;
        } catch (const SpoolerSilentError&) {
            reading.silent = true;
        } catch (const std::exception&) {
        }
    };
    const auto readList = [&] {
        attempt([&] {
            result.printers = reader->listPrinters();
            result.listAnswered = true;
        });
    };
    if (request.printer.empty()) {
        readList();
        return result;
    }
    attempt([&] { reading.printer = reader->printerStatus(request.printer); });
    if (request.readJob && !reading.silent) {
        attempt([&] { reading.job = reader->jobStatus(request.printer, request.jobId); });
    } else if (!reading.silent) {
        readList();
    }
    return result;
}

void StatusPoller::takeResult() {
    Result result = watcher_.result();
    const bool current =
        result.request.printer == wanted_.printer && result.request.jobId == wanted_.jobId;
    if (current) {
        // A job read no more keeps the state it was last read in; so does
        // everything the spooler said nothing of.
        if (last_ && (!result.request.readJob || result.reading.silent)) {
            result.reading.job = last_->reading.job;
        }
        if (last_ && result.reading.silent) {
            result.reading.printer = last_->reading.printer;
        }
        last_ = result;
        emit changed();
    }
    if (std::exchange(readAgain_, false)) {
        startRead();
        return;
    }
    pollLater();
    if (current && result.listAnswered &&
        (printer_.printerListError() || result.printers != printer_.Printers())) {
        emit spoolerAnswers();
    }
}

// A job is followed closely for a while, then more slowly for as long as it
// waits; otherwise the printer is read now and then, so that the line shows
// a queue or a spooler that stops or comes back.
void StatusPoller::pollLater() {
    if (!jobWaits()) {
        poll_.start(intervals_.idle);
    } else if (following_.elapsed() < intervals_.closely.count()) {
        poll_.start(intervals_.job);
    } else {
        poll_.start(intervals_.waitingJob);
    }
}

bool StatusPoller::jobWaits() const {
    const bool ended = last_ && last_->reading.job && jobEnded(last_->reading.job->state);
    return wanted_.jobId != 0 && !ended;
}

}  // namespace kalvor
