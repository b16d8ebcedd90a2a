#include "escpos_stock.h"

#include "printing/escpos.h"
#include "printing/escpos_labels.h"

namespace kalvor {

namespace {

// One label of `run` as a run of its own, without blank lines.
LabelRun singleLabel(const LabelRun& run, unsigned label) {
    LabelRun single = run;
    single.count = 1;
    single.numbers.reset();
    single.code = run.labelCode(label);
    single.spacing = 0;
    return single;
}

// Text sent in a code page of the printer's, not as typed and not drawn.
bool selectsCodePage(const PrinterProfile& profile) {
    return !profile.pictureForm && profile.codePage != CodePage::Utf8 &&
           codePageName(profile.codePage).escpos != kNoCommand;
}

}  // namespace

void appendEscPosLabels(const LabelRun& run, const PrinterProfile& profile, const ByteSink& sink) {
    // A roll has no next label to feed to.
    if (!profile.feedToNextLabel || !profile.stock.isLabels()) {
        appendLabels(run, sink);
        return;
    }
    const int count = run.count.value();
    for (int i = 0; i < count; ++i) {
        appendLabels(singleLabel(run, static_cast<unsigned>(i)), sink);
        run.spacing.value();  // fails, after the label's own numbers, as the blank lines would
        sink(escpos::kNextLabel);
    }
}

void appendEscPosStart(const PrinterProfile& profile, const ByteSink& sink) {
    if (selectsCodePage(profile)) {
        const char command[]{escpos::kEsc, escpos::kCodeTable,
                             static_cast<char>(codePageName(profile.codePage).escpos)};
        sink(std::string_view(command, sizeof command));
    }
}

void appendEscPosEnd(const PrinterProfile& profile, const ByteSink& sink) {
    if (profile.cutAtEnd) {
        sink(escpos::kFeedAndCut);
    }
    // The table chosen by ESC t lasts until ESC @ or power-off: a later job
    // sent as typed would print in it.
    if (selectsCodePage(profile)) {
        const char command[]{escpos::kEsc, escpos::kInitialize};
        sink(std::string_view(command, sizeof command));
    }
}

}  // namespace kalvor
