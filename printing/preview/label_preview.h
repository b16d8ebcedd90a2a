#pragma once

#include <QImage>
#include <QRect>
#include <memory>
#include <string>
#include <string_view>

#include "definition/label_fields.h"
#include "printed_paper.h"
#include "printer_model.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::preview {

// What the printer would print, as the window shows it.
struct LabelPreview {
    // The paper, a pixel a printer dot (see paintPaper); null when nothing
    // would be printed, the preview failed, or for a whole job (which is
    // painted a part at a time from `printed`).
    QImage image;
    // One line in the window's language: the barcode check, a field that does
    // not parse, or why the preview failed; empty when all is well.
    std::string check;
    // What lands on the paper; null when the preview failed.
    std::shared_ptr<const PrintedPaper> printed;
    Paper paper = kPaper80;
    // In image pixels: from the first printed dot to the last, across and
    // down (on a label printer's stock, the labels from the first to the
    // last, outlines and all); and the first barcode with the titles above
    // it and its human-readable lines (empty without a barcode).
    QRect printedPart;
    QRect barcodePart;
};

// The first label of the showing page: the run its print button prints, with
// a count of 1, drawn from the bytes it composes to; the window's fields are
// left untouched. The check is the run's (check::runCheck). Never throws.
LabelPreview previewFirstLabel(const LabelFields& window, const Paper& paper = kPaper80);

// The whole job of the showing page, every label of it, however long, not
// painted. Never throws.
LabelPreview previewJob(const LabelFields& window, const Paper& paper = kPaper80);

// Any job's bytes as the printer prints them; `check` names only a failure
// of the preview itself. Never throws.
LabelPreview renderJob(std::string_view bytes, const Paper& paper = kPaper80);

// The same for a printer of `profile`, drawn from the bytes composedJob(run,
// profile) sends it. For a profile that prints plain ESC/POS each is exactly
// the Paper version for its roll (check::escposPaper). On a label printer the paper is
// the stock: its full width between kBackingMargin of backing, each printed
// label in `printed->labels`, painted as paintPaper says. The band shows the
// first row of labels across (a run of more labels fills it), the whole job
// every label printed, each PRINT's or ^PQ's count multiplied out. An ESC/POS
// printer with labels and the feed or cut chosen shows its stock the same
// way on its receipt paper, GS FF feeding to the next label. Never throws.
LabelPreview previewFirstLabel(const LabelFields& window, const PrinterProfile& profile);
LabelPreview previewJob(const LabelFields& window, const PrinterProfile& profile);
LabelPreview renderJob(std::string_view bytes, const PrinterProfile& profile);

}  // namespace kalvor::preview
