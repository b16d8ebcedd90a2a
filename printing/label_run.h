#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definition/label_fields.h"
#include "number_text.h"
#include "parsed.h"
#include "printing/profile/code_page.h"

namespace kalvor {

// The barcode of every label of a run, as the printer's barcode commands
// take it.
struct BarcodeSettings {
    std::string codeWord;             // one the printer has no command for prints no GS k
    Parsed<std::int32_t> height = 0;  // GS h takes its low 8 bits
    // None when the field is empty or exactly "0": no GS w is sent.
    std::optional<Parsed<std::int32_t>> width;
};

// A print command's height and width texts as the barcode commands take
// them; a failure names `heightField` or `widthField`.
BarcodeSettings barcodeSettings(std::string_view codeWord, std::string_view height,
                                std::string_view width, std::string_view heightField = {},
                                std::string_view widthField = {});

// What `barcode`'s command is sent for `code`: the characters its symbology
// encodes, the others left out (encodableCode); `code` as it is for a
// symbology the printer has no command for, which is sent no data. Every
// language's writer, the pictures and so the preview take the barcode's
// data from here.
std::string barcodeData(const BarcodeSettings& barcode, std::string_view code);

// What one print command prints: every label of one page, made once from
// its fields. Numbers are read as it is made; one that does not parse fails
// whatever needs it, with the same InvalidNumber as ever.
struct LabelRun {
    Parsed<std::int32_t> count = 0;               // none below 1
    std::string code;                             // every label's; a numbered run's start number
    std::optional<Parsed<LabelNumbers>> numbers;  // Urut: rising by one from `code`
    BarcodeSettings barcode;
    Parsed<std::int32_t> spacing = 0;  // blank lines after each label; an empty field is 0
    std::vector<std::string> titles;   // above the barcode: the second only under a first
    std::vector<std::string> notes;    // below it, the empty ones left out
    bool centred = false;

    // Label `label`'s code (from 0): the code, or the start number plus
    // `label`. Throws the start number's failure.
    std::string labelCode(unsigned label) const;
    // The titles and then the notes, as they print.
    std::vector<std::string> texts() const;
};

// The run `page` prints with these values of its print command (the
// symbology's code word, the code, height and width); the other values are
// the page's fields. A run of no page prints nothing.
LabelRun labelRun(const LabelFields& fields, Page page, std::string_view TIPE,
                  std::string_view KODE, std::string_view TINGGI, std::string_view LEBAR);

// The run of `page`'s print button: the code word of the page's symbology and
// its code, height and width. None when no page is given or the page's
// drop-down names no symbology (it has no entries).
std::optional<LabelRun> pageRun(const LabelFields& fields, Page page);

// The run the preview shows and the checks judge for `page`: its print
// button's, or, when the page's drop-down names no symbology, its labels
// without a barcode.
LabelRun shownRun(const LabelFields& fields, Page page);

// `run` with its titles and notes in `page`'s bytes, as a printer set to
// that page is sent them; a character the page lacks as '?'.
LabelRun withTextsIn(LabelRun run, CodePage page);

// How many labels a run prints: its count, none when that is below 1.
// Throws the count's failure.
int runLabels(const LabelRun& run);

}  // namespace kalvor
