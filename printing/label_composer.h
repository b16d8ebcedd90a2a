#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "definition/label_fields.h"
#include "label_run.h"
#include "printer.h"

namespace kalvor {

// The window's printing methods over its fields: PrintBarcodeStart prints
// the labels of the showing page as one raw job (in ESC/POS, as
// escpos_labels.h composes them, unless a job writer of the printer's
// language is given), PrintBarcodeCommand appends one barcode block and
// PrintRawString one byte string to the open job. A job is composed whole
// before the spooler's document is opened: when a number does not parse,
// nothing reaches the spooler and the error is raised.
class LabelComposer {
  public:
    // The bytes of a run in a printer's language.
    using JobWriter = std::function<std::string(const LabelRun&)>;

    LabelComposer(LabelFields& fields, Printer& printer);

    // Every later job is written by `writer`; none: ESC/POS.
    void setJobWriter(JobWriter writer) { writer_ = std::move(writer); }

    void PrintBarcodeStart(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                           std::string_view LEBAR);
    void PrintBarcodeCommand(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                             std::string_view LEBAR);
    void PrintRawString(std::string_view S);

    // The bytes of `run`, a run of these fields' showing page, exactly as
    // printRun sends them. A run that prints labels reads an empty spacing
    // field as 0, and the field is set to "0": the user sees it change.
    std::string composeRun(const LabelRun& run);
    // One job of composeRun's bytes.
    void printRun(const LabelRun& run);

  private:
    void showSpacingRead(const LabelRun& run);

    LabelFields& fields_;
    Printer& printer_;
    JobWriter writer_;
};

}  // namespace kalvor
