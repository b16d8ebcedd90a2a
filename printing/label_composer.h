#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "definition/label_fields.h"
#include "print_call.h"
#include "printer.h"

namespace kalvor {

// Turns the label definition of the showing page into one raw ESC/POS job.
//
// Fields in, bytes out. For each label, in order: the title block (title 1
// and 2, each ended by CR LF), the barcode block (GS h height, GS w width when
// one is given, GS H 2, GS k m, the code and a NUL), the note lines, and the
// blank lines of the spacing field. With centring on, each block and note line
// starts with ESC a 1; every one ends with ESC a 0. Fields are read as each
// label is composed. PrintBarcodeStart opens the job and never leaves it open:
// when a number does not parse, the job is given up (nothing of it is
// printed) and the error is raised after that.
class LabelComposer {
  public:
    LabelComposer(LabelFields& fields, Printer& printer);

    void PrintBarcodeStart(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                           std::string_view LEBAR);
    void PrintBarcodeStart(const PrintCall& call);
    void PrintBarcodeCommand(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                             std::string_view LEBAR);
    void PrintRawString(std::string_view S);

    // One raw job named "Kalvor" holding whatever `labels` appends, never
    // left open, as PrintBarcodeStart's own: when `labels` fails, the job is
    // given up and the failure raised after that.
    void PrintJob(const std::function<void()>& labels);
    // Appends the labels of the showing page to the job already open, as
    // PrintBarcodeStart composes them; several calls make one job of many
    // products.
    void AppendLabels(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                      std::string_view LEBAR);

    static constexpr std::string_view kJobTitle = "Kalvor";

  private:
    void printTitleBlock(const ModeFields& mode);
    void printNoteLines(const ModeFields& mode);
    void printLineSpacing(const ModeFields& mode);
    void startCentred();

    LabelFields& fields_;
    Printer& printer_;
};

// The bytes PrintBarcodeStart sends for `call` on the showing page of
// `fields`, composed into memory: no printer is used and no job started, so
// a number that does not parse is found before anything is printed. Throws
// as PrintBarcodeStart does; `fields` changes as printing changes them.
std::string composedJob(LabelFields& fields, const PrintCall& call);

}  // namespace kalvor
