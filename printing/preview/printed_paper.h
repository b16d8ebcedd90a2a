#pragma once

#include <string>
#include <vector>

#include "printing/check/bar_widths.h"
#include "printing/profile/code_page.h"

namespace kalvor::preview {

// What lands on the paper, in dots of the printable area: x from the left
// edge of the printed dots, y from the start of the job. Texts and bars are
// listed in the order they print, so their y never decreases.
//
// On a label printer's stock the printable area is the stock's full width
// (the head prints across every label of a row and the gaps between them),
// and `labels` says where each label lies.

// Text in one of the printer's fonts, one byte to a cell: font A's 12 x 24
// on a receipt printer, the chosen built-in font on a label printer, its
// cell `across` times as wide and `down` times as high as the font's own
// (the printer repeats each dot).
struct PrintedText {
    int x = 0;
    int y = 0;
    std::string cells;
    int cellWidth = 12;
    int cellHeight = 24;
    int across = 1;
    int down = 1;
    CodePage codePage = CodePage::Pc437;  // what the bytes from 0x80 print as
};

struct PrintedBars {
    int x = 0;
    int y = 0;
    int moduleWidth = 0;
    int height = 0;
    std::vector<bool> modules;  // as the symbology encodes them
    check::DrawnBars drawn;     // as the printer draws them at moduleWidth
    // The rows of the barcode together with its human-readable lines.
    int top = 0;
    int bottom = 0;
};

// One label of the stock as it passed the head: its row down the roll and
// its column across (both from 0), and its outline. The whole outline is the
// label's printable area: the head prints up to its edges.
struct PrintedLabel {
    int row = 0;
    int column = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PrintedPaper {
    int length = 0;  // paper fed in all
    std::vector<PrintedText> texts;
    std::vector<PrintedBars> bars;
    // Empty on a receipt printer's continuous roll; in the order they print.
    std::vector<PrintedLabel> labels;
    // Die-cut labels on a backing (drawn around them) rather than lengths of
    // one continuous roll.
    bool dieCut = false;
    // The tallest bars and text cells listed, so that a part of the paper
    // finds what reaches into it from above: GS h's limit and font A's
    // height on a receipt printer.
    int tallestBars = 255;
    int tallestText = 24;
};

}  // namespace kalvor::preview
