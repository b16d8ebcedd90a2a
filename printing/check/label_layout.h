#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/symbology.h"
#include "printing/label_font.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::check {

// Where one label's parts go on a label printer, in dots from the label's
// top left corner. The TSPL and ZPL writers place what it says and the
// label check measures it, so they cannot disagree.
//
// From the top: the titles, the barcode with its digits below it, the
// notes, each part a line gap below the last. Left-aligned parts start at
// the label's left edge (the barcode's bars after its quiet zone); centred
// ones sit in the middle of the label. Every text is in one size of the
// printer language's fonts (see layoutFonts):
// the largest in which every text fits the label's width and, on labels,
// the whole label fits its height; failing that, the largest that fits the
// width; failing that, the smallest.
struct LaidText {
    std::string text;
    const LabelFont* font = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct LaidBarcode {
    const Symbology* symbology = nullptr;
    // What BARCODE or ^FD gets: the characters the symbology encodes (barcodeData),
    // EAN and UPC without their check digit.
    std::string data;
    std::string printed;  // the number the printer prints: EAN and UPC with the right digit
    int x = 0;            // the first bar
    int y = 0;
    int height = 0;     // Tinggi, in dots
    int narrow = 0;     // Lebar, or the resolution's default
    int wide = 0;       // Code 39 and Codabar's wide element; the narrow one elsewhere
    int barsWidth = 0;  // first bar to last
    int width = 0;      // with both quiet zones
    int readableHeight = 0;
};

struct LabelLayout {
    int width = 0;   // the label's
    int height = 0;  // the label's; 0 on a continuous roll
    std::vector<LaidText> titles;
    std::optional<LaidBarcode> barcode;  // none for an empty code or an unknown symbology
    std::vector<LaidText> notes;
    int contentHeight = 0;  // from the top to the last part's bottom
};

// The module width when Lebar is empty or 0: 2 dots at 203 dpi, 3 at 300.
int defaultNarrow(int dpi);
// The gap between two parts of a label: half a millimetre.
int lineGap(const PrinterProfile& profile);

// The fonts a label printer of `language` prints texts in: TSPL's built-in
// bitmap fonts, ZPL's scalable font 0 at a few sizes.
const LabelFonts& layoutFonts(PrinterLanguage language);

// Label `code`'s layout for `run` on `profile`'s stock, in the fonts of its
// language, or in `fonts`. Throws the InvalidNumber of a height or width
// that does not parse.
LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile);
LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                        const LabelFonts& fonts);

// Where a picture's parts go (the profile's picture form): on label stock
// as labelLayout places them; on an ESC/POS printer's roll across the
// printed width of its receipt paper (escposPaper). The picture is drawn
// and the check judged from it.
LabelLayout pictureLayout(const LabelRun& run, std::string_view code,
                          const PrinterProfile& profile);

// Whether a run for `profile` is judged as laid-out labels (labelProblems):
// on a label printer, and on an ESC/POS printer sent pictures, which its
// barcode command's limits do not touch.
bool judgedAsLabels(const PrinterProfile& profile);

// What BARCODE (and ZPL's ^FD) gets for `code` and what the printer prints
// under the bars.
std::string tsplData(const Symbology& symbology, std::string_view code);
std::string tsplPrinted(const Symbology& symbology, std::string_view code);

}  // namespace kalvor::check
