#pragma once

#include <QImage>
#include <QRect>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "definition/label_fields.h"
#include "printed_paper.h"
#include "printer_model.h"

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
    // down; and the first barcode with the titles above it and its
    // human-readable lines (empty without a barcode).
    QRect printedPart;
    QRect barcodePart;
};

// The first label of the showing page, composed from a copy of the window's
// fields with the count set to 1 (the window's fields are left untouched)
// and drawn from the bytes the composer writes. Never throws.
LabelPreview previewFirstLabel(const LabelFields& window, const Paper& paper = kPaper80);

// The whole job of the showing page, every label of it, however long, not
// painted. Never throws.
LabelPreview previewJob(const LabelFields& window, const Paper& paper = kPaper80);

// The check line of the showing page, as the band shows it for labels that
// compose: the barcode check and a count that prints nothing. Nothing is
// composed or drawn, so it is cheap enough for every row of a long list.
std::string checkShowingPage(const LabelFields& window, const Paper& paper = kPaper80);

// Two check lines as one, "; " between them when both say something.
std::string joinedChecks(const std::string& first, const std::string& second);

// Any job's bytes as the printer prints them; `check` names only a failure
// of the preview itself. Never throws.
LabelPreview renderJob(std::string_view bytes, const Paper& paper = kPaper80);

// Whether printing the showing page should first ask the user, and why (see
// unreadableBarcode): judged on the first label, and on the last one of an
// Urut run, whose number is the longest.
std::optional<std::string> unreadableRun(const LabelFields& window, const Paper& paper = kPaper80);

// The same for the values of one print command (what the composer's
// PrintBarcodeStart takes), on the showing page of `window`.
std::optional<std::string> unreadableRun(const LabelFields& window, std::string_view tipe,
                                         std::string_view kode, std::string_view tinggi,
                                         std::string_view lebar, const Paper& paper = kPaper80);

// The question asked before printing such a run.
inline constexpr std::string_view kUnreadableCaption = "Konfirmasi";
std::string unreadableQuestion(std::string_view reason);

}  // namespace kalvor::preview
