#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/check/label_layout.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor {

// One ZPL job: each row of labels across as one label format, ^XA to ^XZ,
// that sets up the stock itself (^CI for the profile's code page, ^PW the
// roll's full width, ^LL the
// label's length, ^LH, ^MN) and holds the row's fields. Titles and notes
// go in the profile's code page, as on TSPL. Labels fill a row
// left to right and rows run down the roll, as on TSPL: a run or a product
// continues where the last one ended. Rows that are exactly the row before
// (the copies of one code) print as one format with their count in ^PQ.
class ZplJob {
  public:
    explicit ZplJob(PrinterProfile profile);

    // The sizes of the text lines for every run added after (see
    // check::jobFonts): those of `runs`, the job's runs, as typed. Without
    // it each run takes the sizes of a job of its own.
    void plan(const std::vector<LabelRun>& runs, check::LineOrder order);
    // Every label of `run`, laid out by check::labelLayout. Throws a number's
    // InvalidNumber as the ESC/POS writer does (count, start number, height,
    // width, spacing); the job is then not to be used.
    void add(const LabelRun& run);
    // The whole job; empty when no label was added.
    std::string finished();

  private:
    void addLabel(const check::LabelLayout& layout, bool centred);
    void endRow();
    void keepPending();

    LabelRun sent(const LabelRun& typed) const;

    PrinterProfile profile_;
    std::optional<check::LineFonts> fonts_;
    // Each format's fields and ^PQ; the set-up before them is known once
    // the tallest label of a roll is.
    std::vector<std::string> formats_;
    std::string row_;
    int column_ = 0;
    std::string pending_;
    int pendingCount_ = 0;
    int tallest_ = 0;  // on a continuous roll, the label length ^LL gives
};

// The bytes of one run for a ZPL printer of `profile`.
std::string composedZplJob(const LabelRun& run, const PrinterProfile& profile);

// ^MN's media for `kind`: labels told by their gap (web) or a black mark,
// or a continuous roll.
char zplMedia(StockKind kind);

// ^CI's number for a printer set to `page`: 28 for UTF-8, Zebra's number
// of a single-byte page otherwise (the profile offers only those).
int zplCharacterSet(CodePage page);

// The fields and commands as the writer writes them.
// ^CI, ^PW, ^LL, ^LH and ^MN: what opens every format after ^XA.
std::string zplSetUp(const PrinterProfile& profile, int lengthDots);
// ^FO, ^A0 in `font`'s cell, ^FH and the text with '^', '~' and '_' escaped.
void appendZplText(std::string& out, int x, int y, const check::LaidText& text, int dpi);
// The same text centred: ^FO at the label's left edge `x`, ^FB as wide as
// the label (`width`), one line, centred, the printer measuring the text.
void appendZplCentredText(std::string& out, int x, int y, int width, const check::LaidText& text,
                          int dpi);
// A field block's text: its escape character, the backslash, doubled, so
// that "\&" and the like print as typed.
std::string zplBlockText(std::string_view text);
// ^FO, ^BY, the symbology's barcode command with its interpretation line.
void appendZplBarcode(std::string& out, int x, int y, const check::LaidBarcode& barcode);
// ^FD's text with the characters ^FH escapes as _ and two hex digits.
std::string zplFieldText(std::string_view text);
// ^BY's wide-to-narrow ratio for Code 39 and Codabar, "2.5": the wide
// element's dots over the narrow one's, to a tenth.
std::string zplRatio(int narrow, int wide);

}  // namespace kalvor
