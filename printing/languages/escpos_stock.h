#pragma once

#include <string>

#include "printing/byte_sink.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor {

// ESC/POS labels on label stock, with the profile's two choices: GS FF after
// each label (feedToNextLabel), in place of the run's blank lines, which
// only a continuous roll needs (on a roll there is no next label: the
// choice is left alone); and GS V 66 0, feed and partial cut, after
// the job (cutAtEnd, see appendEscPosEnd). With neither, exactly
// appendLabels's bytes. Numbers that do not parse fail as appendLabels's do.
void appendEscPosLabels(const LabelRun& run, const PrinterProfile& profile, const ByteSink& sink);

// What starts an ESC/POS job for `profile`: ESC t n selecting its code
// page, unless the text goes as typed (UTF-8) or is drawn (pictures).
void appendEscPosStart(const PrinterProfile& profile, const ByteSink& sink);

// What ends an ESC/POS job for `profile`: the cut, when chosen, then ESC @
// when the job selected a code page, so the printer is left in its own.
void appendEscPosEnd(const PrinterProfile& profile, const ByteSink& sink);

}  // namespace kalvor
