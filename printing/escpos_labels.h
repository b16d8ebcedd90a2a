#pragma once

#include <string>
#include <string_view>

#include "byte_sink.h"
#include "label_run.h"

namespace kalvor {

// A run of labels as ESC/POS bytes.
//
// For each label, in order: the title block (each title ended by CR LF), the
// barcode block (GS h height, GS w width when one is given, GS H 2, GS k m,
// the code and a NUL), the note lines, and the run's blank lines. With
// centring on, each block and note line starts with ESC a 1; every one ends
// with ESC a 0. A number the run needs that does not parse throws its
// InvalidNumber, in the order the label uses them: count, start number,
// height, width, spacing.
void appendLabels(const LabelRun& run, const ByteSink& sink);

// One barcode block for `code`; nothing at all for an empty code. A code word
// without a printer command still ends its (absent) data with the NUL.
void appendBarcodeBlock(const BarcodeSettings& barcode, std::string_view code, bool centred,
                        const ByteSink& sink);

// The bytes of a run in memory: no printer is used and no job started, so a
// number that does not parse is found before anything is printed.
std::string composedJob(const LabelRun& run);

}  // namespace kalvor
