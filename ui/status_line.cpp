#include "status_line.h"

#include <QVBoxLayout>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

// Lines up with the caption "Printer :" above it.
constexpr int kIndent = 23;
constexpr char kProblemColour[] = "#b00000";

// Printer and file names are shown as they are, never read as markup.
QLabel* newLine(const char* name, QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setObjectName(name);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return line;
}

}  // namespace

StatusLine::StatusLine(Printer& printer, std::unique_ptr<SpoolerBackend> reader, QWidget* parent)
    : QWidget(parent),
      printer_(printer),
      poller_(printer, std::move(reader), this),
      printerLine_(newLine("lblStatusPrinter", this)),
      jobLine_(newLine("lblStatusJob", this)) {
    setObjectName("lblStatus");
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(kIndent, 0, kIndent, 0);
    lines->setSpacing(0);
    lines->addWidget(printerLine_);
    lines->addWidget(jobLine_);
    lines->addStretch();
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
    printerShown_ = printerText();
    jobShown_ = jobText();
    show(*printerLine_, printerShown_);
    show(*jobLine_, jobShown_);
}

// The print service first: what it cannot say of the printers is unknown.
// A printer read again (after a print) keeps its last state until the read
// is back.
StatusText StatusLine::printerText() {
    const auto reading = poller_.reading();
    if (printer_.printerListUnreachable() || (reading && reading->unreachable)) {
        return spoolerUnreachableText();
    }
    if (printer_.printerListError() || (reading && reading->silent)) {
        return spoolerSilentText();
    }
    if (printer_.Printers().empty()) {
        return noPrinterText();
    }
    if (printer_.PrinterName().empty()) {
        return noPrinterSelectedText();
    }
    const std::string name = printer_.PrinterName();
    const std::string profile = profileOf_ ? profileOf_(name) : std::string();
    if (reading && poller_.printerName() == name) {
        lastState_ = {name, printerStatusText(name, reading->printer, profile)};
    } else if (lastState_.first != name) {
        lastState_ = {name, readingStatusText(name, profile)};
    }
    return chosen_.empty() ? lastState_.second : printerChoiceHint(lastState_.second, chosen_);
}

// The followed job, until the spooler has answered as it was handed over;
// a job read no more keeps the state it was last read in.
StatusText StatusLine::jobText() const {
    if (sending_) {
        return sendingText();
    }
    if (poller_.jobId() == 0) {
        return {};
    }
    const auto reading = poller_.reading();
    if (!reading || (reading->silent && !reading->job)) {
        return finishedJobText(poller_.handedOver());
    }
    return jobStatusText(poller_.jobId(), reading->job, reading->printer);
}

void StatusLine::show(QLabel& label, const StatusText& text) {
    label.setText(toQString(text.text));
    // A palette colour rather than a style sheet, which would give the line a
    // style of its own to build and apply; an empty palette is the window's.
    QPalette colours;
    if (text.problem) {
        colours.setColor(QPalette::WindowText, QColor(kProblemColour));
    }
    label.setPalette(colours);
    label.setProperty("problem", text.problem);
}

}  // namespace kalvor
