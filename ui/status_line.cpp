#include "status_line.h"

#include "settings/qt_text.h"

namespace kalvor {

namespace {

// Lines up with the caption "Printer :" above it.
constexpr int kIndent = 23;
constexpr char kProblemColour[] = "#b00000";

}  // namespace

StatusLine::StatusLine(Printer& printer, std::unique_ptr<SpoolerBackend> reader, QWidget* parent)
    : QLabel(parent), printer_(printer), poller_(printer, std::move(reader), this) {
    setObjectName("lblStatus");
    setContentsMargins(kIndent, 0, kIndent, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(&poller_, &StatusPoller::changed, this, &StatusLine::refresh);
    connect(&poller_, &StatusPoller::spoolerAnswers, this, &StatusLine::spoolerAnswers);
}

void StatusLine::readPrinter() {
    sending_ = false;
    poller_.readPrinter();
    refresh();
}

void StatusLine::followLastJob() {
    sending_ = false;
    poller_.followLastJob();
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

void StatusLine::refresh() {
    const auto reading = poller_.reading();
    if (sending_) {
        show(sendingText());
    } else if (printer_.printerListError() || (reading && reading->silent)) {
        show(spoolerSilentText());
    } else if (printer_.Printers().empty()) {
        show(noPrinterText());
    } else if (printer_.PrinterName().empty()) {
        show(noPrinterSelectedText());
    } else if (!chosen_.empty()) {
        show(printerChoiceHint(printer_.PrinterName(), chosen_));
    } else {
        show(polledText());
    }
}

// The followed job, until the spooler has answered as it was handed over;
// otherwise the printer.
StatusText StatusLine::polledText() const {
    const auto reading = poller_.reading();
    if (poller_.jobId() != 0) {
        return reading ? jobStatusText(poller_.jobId(), reading->job, reading->printer)
                       : finishedJobText(poller_.handedOver());
    }
    if (reading) {
        return printerStatusText(poller_.printerName(), reading->printer);
    }
    return readingStatusText(printer_.PrinterName());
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
