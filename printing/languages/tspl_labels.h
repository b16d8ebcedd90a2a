#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/check/label_layout.h"
#include "printing/label_run.h"
#include "printing/profile/printer_profile.h"
#include "printing/raster/raster.h"

namespace kalvor {

// One TSPL job: the stock's set-up, then each row of labels across as CLS,
// the row's labels and PRINT. Labels fill a row left to right and rows run
// down the roll; a run or a product continues where the last one ended, so
// no label of the roll is left blank but the job's very last ones. Rows
// that are exactly the row before (the copies of one code) print as one
// PRINT with their count.
//
// With the profile's pictureForm each label is one BITMAP of its picture
// (raster::labelPicture) at the label's top left corner instead of its TEXT
// and BARCODE commands, its text drawn as typed and no CODEPAGE sent; the
// copies of one code are drawn once.
class TsplJob {
  public:
    explicit TsplJob(PrinterProfile profile);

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
    // A label as the row takes it: its layout, and with pictureForm its
    // picture's BITMAP data.
    struct Label {
        check::LabelLayout layout;
        raster::Raster picture;
        std::string bitmap;
    };

    Label laidLabel(check::LabelLayout layout) const;
    void addLabel(const Label& label);
    void endRow();
    void printPending();

    LabelRun sent(const LabelRun& typed) const;
    check::LineFonts fontsOf(const std::vector<LabelRun>& runs, check::LineOrder order) const;

    PrinterProfile profile_;
    std::optional<check::LineFonts> fonts_;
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
// BITMAP's data for a picture: its rows with every bit inverted, 0 a black dot.
std::string bitmapData(const raster::Raster& picture);
void appendBitmapCommand(std::string& out, int x, int y, const raster::Raster& picture,
                         std::string_view data);
std::string bitmapCommand(int x, int y, const raster::Raster& picture);

}  // namespace kalvor
