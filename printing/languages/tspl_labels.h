#pragma once

#include <string>
#include <string_view>

#include "printing/check/label_layout.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"

namespace kalvor {

// One TSPL job: the stock's set-up, then each row of labels across as CLS,
// the row's labels and PRINT. Labels fill a row left to right and rows run
// down the roll; a run or a product continues where the last one ended, so
// no label of the roll is left blank but the job's very last ones. Rows
// that are exactly the row before (the copies of one code) print as one
// PRINT with their count.
class TsplJob {
  public:
    explicit TsplJob(PrinterProfile profile);

    // Every label of `run`, laid out by check::labelLayout. Throws a number's
    // InvalidNumber as the ESC/POS writer does (count, start number, height,
    // width, spacing); the job is then not to be used.
    void add(const LabelRun& run);
    // The whole job; empty when no label was added.
    std::string finished();

  private:
    void addLabel(const check::LabelLayout& layout);
    void endRow();
    void printPending();

    PrinterProfile profile_;
    std::string body_;
    std::string row_;
    int column_ = 0;
    std::string pending_;
    int pendingCount_ = 0;
    int tallest_ = 0;  // on a continuous roll, the label height SIZE gives
};

// The bytes of one run for a TSPL printer of `profile`.
std::string composedTsplJob(const LabelRun& run, const PrinterProfile& profile);

// The commands, each a line ended by CR LF, as the writer writes them.
std::string sizeCommand(double widthMm, double heightMm);
std::string stockCommand(const LabelStock& stock);  // GAP, BLINE or GAP 0,0
std::string textCommand(int x, int y, std::string_view font, std::string_view content);
void appendTextCommand(std::string& out, int x, int y, std::string_view font,
                       std::string_view content);
void appendBarcodeCommand(std::string& out, int x, int y, const check::LaidBarcode& barcode);
std::string barcodeCommand(int x, int y, const check::LaidBarcode& barcode);
std::string printCommand(int sets);
// CODEPAGE selecting `page`; nothing for UTF-8, whose bytes go as typed.
std::string codePageCommand(CodePage page);

}  // namespace kalvor
