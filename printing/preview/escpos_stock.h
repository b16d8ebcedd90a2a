#pragma once

#include "printed_paper.h"
#include "printer_model.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::preview {

// Label stock in a receipt printer: the roll centred on the paper the
// printer takes, its labels a label and a gap apart top to top, one across
// (the printer prints one label a row, whatever the profile's columns).

// In dots; 0 for a continuous roll.
int escposLabelPitch(const PrinterProfile& profile);

// Lists the labels of `profile`'s stock along the paper `printed` fed,
// one a row, the last row cut where the paper ends.
void layEscPosLabels(PrintedPaper& printed, const PrinterProfile& profile, const Paper& paper);

}  // namespace kalvor::preview
