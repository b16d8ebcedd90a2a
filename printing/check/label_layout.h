#pragma once

#include <cstddef>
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
// notes. Left-aligned parts start at the label's left edge (the barcode's
// bars after its quiet zone); centred ones sit in the middle of the label.
// Each text line prints in the size its job gives it (LineFonts): one size
// per line for every label of a job, so a batch does not mix sizes. A
// title too long for one line wraps to a second where the label has room;
// a text too long for its lines even in the smallest size prints in that
// size, cut to what fits (cuts). On labels the room left below is shared
// out evenly above, between and below the titles, the barcode and the
// notes, so the content fills the label instead of leaving its lower part
// empty; the barcode keeps the height the user typed.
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

// A title or note printed cut: which one (from 0) and the characters kept.
struct CutText {
    bool title = true;
    std::size_t index = 0;
    std::size_t kept = 0;
};

struct LabelLayout {
    int width = 0;                       // the label's
    int height = 0;                      // the label's; 0 on a continuous roll
    std::vector<LaidText> titles;        // a line each: a wrapped title takes two
    std::optional<LaidBarcode> barcode;  // none for an empty code or an unknown symbology
    std::vector<LaidText> notes;
    std::vector<CutText> cuts;
    int contentHeight = 0;  // from the top to the last part's bottom
};

// The size of each text line of a job, by its place: title 1, title 2,
// note 1, ... A line past the end takes the smallest size.
struct LineFonts {
    std::vector<const LabelFont*> titles;
    std::vector<const LabelFont*> notes;
};

// How a job's sizes are chosen. Even: one size for every line, the largest
// in which every label fits. PriceFirst (a product list): the first note,
// the price a shopper reads, in the largest size that leaves the label
// room for the rest, then the other lines as Even.
enum class LineOrder { Even, PriceFirst };

// The module width when Lebar is empty or 0: 2 dots at 203 dpi, 3 at 300.
int defaultNarrow(int dpi);
// The gap between two parts of a label: half a millimetre.
int lineGap(const PrinterProfile& profile);

// The fonts a label printer of `language` prints texts in: TSPL's built-in
// bitmap fonts, ZPL's scalable font 0 at a few sizes.
const LabelFonts& layoutFonts(PrinterLanguage language);

// The sizes for a job of `runs` on `profile`'s stock, as labelLayout
// measures them: the first choice of `order` in which every label fits
// (texts cut only where no size holds them whole); failing that, the one
// in which the labels fit best (with their titles on one line, cut; or
// just their width) and keep the most characters; failing that, the
// smallest.
// Throws the InvalidNumber of a height or width that does not parse.
LineFonts jobFonts(const std::vector<LabelRun>& runs, const PrinterProfile& profile,
                   LineOrder order);
// The same for pictures (pictureLayout).
LineFonts pictureJobFonts(const std::vector<LabelRun>& runs, const PrinterProfile& profile,
                          LineOrder order);

// Label `code`'s layout for `run` on `profile`'s stock, in the fonts of its
// language: in the sizes `lines` gives, or in those of a job of this run
// alone. Throws the InvalidNumber of a height or width that does not parse.
LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile);
LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                        const LineFonts& lines);

// The largest module width, at most the run's own (Lebar, or the
// resolution's default), at which the barcode of `code` with its quiet
// zones fits the width of `profile`'s label; 0 when not even 1 dot does or
// the run has no barcode there.
int fittingNarrow(const LabelRun& run, std::string_view code, const PrinterProfile& profile);

// Where a picture's parts go (the profile's picture form): on label stock
// as labelLayout places them; on an ESC/POS printer's roll across the
// printed width of its receipt paper (escposPaper). The picture is drawn
// and the check judged from it.
LabelLayout pictureLayout(const LabelRun& run, std::string_view code,
                          const PrinterProfile& profile);
LabelLayout pictureLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                          const LineFonts& lines);

// Whether a run for `profile` is judged as laid-out labels (labelProblems):
// on a label printer, and on an ESC/POS printer sent pictures, which its
// barcode command's limits do not touch.
bool judgedAsLabels(const PrinterProfile& profile);

// What BARCODE (and ZPL's ^FD) gets for `code` and what the printer prints
// under the bars.
std::string tsplData(const Symbology& symbology, std::string_view code);
std::string tsplPrinted(const Symbology& symbology, std::string_view code);

}  // namespace kalvor::check
