#pragma once

#include <QImage>
#include <string>
#include <string_view>

#include "definition/label_fields.h"

namespace kalvor::preview {

// What the printer would print, as the window shows it.
struct LabelPreview {
    // The paper, a pixel a printer dot (see paintPaper); null when nothing
    // would be printed or the preview failed.
    QImage image;
    // One line in the window's language: the barcode check, a field that does
    // not parse, or why the preview failed; empty when all is well.
    std::string check;
};

// The first label of the showing page, composed from a copy of the window's
// fields with the count set to 1 (the window's fields are left untouched)
// and drawn from the bytes the composer writes. Never throws.
LabelPreview previewFirstLabel(const LabelFields& window);

// The whole job of the showing page, every label of it. Never throws.
LabelPreview previewJob(const LabelFields& window);

// The check line of the showing page, as the band shows it for labels that
// compose: the barcode check and a count that prints nothing. Nothing is
// composed or drawn, so it is cheap enough for every row of a long list.
std::string checkShowingPage(const LabelFields& window);

// Any job's bytes as the printer prints them; `check` names only a failure
// of the preview itself. Never throws.
LabelPreview renderJob(std::string_view bytes);

}  // namespace kalvor::preview
