#pragma once

#include <string>

#include "printing/byte_sink.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"
#include "printing/raster/raster.h"

namespace kalvor {

// ESC/POS labels as pictures (the profile's pictureForm): each label drawn
// by raster::labelPicture and sent as GS v 0 bands, then what the label
// does after it in text: the run's blank lines as CR LF, or on label stock
// with feedToNextLabel GS FF. A label of the same code as the one before is
// drawn and encoded once, its bytes repeated. Numbers that do not parse
// fail as appendLabels's do.
void appendEscPosPictures(const LabelRun& run, const PrinterProfile& profile, const ByteSink& sink);
// The same bytes as one string, its room taken at once: a long run of one
// label is megabytes, copied once.
std::string escposPictures(const LabelRun& run, const PrinterProfile& profile);

// The picture as GS v 0 bands, top to bottom; nothing for an empty one.
void appendRasterBands(const raster::Raster& picture, const ByteSink& sink);

}  // namespace kalvor
