#include "label_composer.h"

#include <exception>
#include <memory>

#include "definition/symbology.h"
#include "escpos.h"
#include "memory_spooler.h"
#include "number_text.h"

namespace kalvor {

namespace {

// The number of the field `field` as the printer takes it: its low 8 bits.
std::string lowByte(std::string_view number, std::string_view field) {
    return std::string(1,
                       static_cast<char>(static_cast<std::uint8_t>(parseInteger(number, field))));
}

}  // namespace

LabelComposer::LabelComposer(LabelFields& fields, Printer& printer)
    : fields_(fields), printer_(printer) {}

void LabelComposer::PrintRawString(std::string_view S) {
    if (S.empty()) {
        return;
    }
    std::size_t written = 0;
    printer_.Write(S.data(), S.size(), written);
}

void LabelComposer::startCentred() {
    if (fields_.checked(menu::MenuRataTengah)) {
        PrintRawString(escpos::kCentre);
    }
}

void LabelComposer::PrintBarcodeCommand(std::string_view TIPE, std::string_view KODE,
                                        std::string_view TINGGI, std::string_view LEBAR) {
    if (KODE.empty()) {
        return;
    }
    // The height and width are the showing page's: a failure names its field.
    const ModeFields& mode = modeFields(fields_.page());
    startCentred();
    PrintRawString(std::string(escpos::kBarcodeHeight) + lowByte(TINGGI, mode.height));
    if (!LEBAR.empty() && LEBAR != "0") {
        PrintRawString(std::string(escpos::kBarcodeWidth) + lowByte(LEBAR, mode.width));
    }
    PrintRawString(escpos::kDigitsBelow);
    if (const Symbology* symbology = symbologyByCodeWord(TIPE)) {
        PrintRawString(std::string(escpos::kPrintBarcode) + static_cast<char>(symbology->gsK));
        PrintRawString(KODE);
    }
    PrintRawString(escpos::kBarcodeEnd);
    PrintRawString(escpos::kLeft);
}

void LabelComposer::printTitleBlock(const ModeFields& mode) {
    const std::string title1 = fields_.text(mode.title1);
    if (title1.empty()) {
        return;
    }
    startCentred();
    PrintRawString(title1 + std::string(escpos::kLineEnd));
    const std::string title2 = fields_.text(mode.title2);
    if (!title2.empty()) {
        PrintRawString(title2 + std::string(escpos::kLineEnd));
    }
    PrintRawString(escpos::kLeft);
}

void LabelComposer::printNoteLines(const ModeFields& mode) {
    for (std::string_view noteField : mode.notes) {
        const std::string note = fields_.text(noteField);
        if (note.empty()) {
            continue;
        }
        startCentred();
        PrintRawString(note + std::string(escpos::kLineEnd));
        PrintRawString(escpos::kLeft);
    }
}

void LabelComposer::printLineSpacing(const ModeFields& mode) {
    if (fields_.text(mode.spacing).empty()) {
        fields_.setText(mode.spacing, "0");
    }
    const int lines = parseInteger(fields_.text(mode.spacing), mode.spacing);
    for (int i = 0; i < lines; ++i) {
        PrintRawString(escpos::kLineEnd);
    }
}

void LabelComposer::AppendLabels(std::string_view TIPE, std::string_view KODE,
                                 std::string_view TINGGI, std::string_view LEBAR) {
    const Page page = fields_.page();
    if (page == Page::None) {
        return;
    }
    const ModeFields& mode = modeFields(page);
    const int count = parseInteger(fields_.text(mode.count), mode.count);
    for (int i = 0; i < count; ++i) {
        printTitleBlock(mode);
        // A label number is worked out after its title block, from the start
        // text as it is then.
        const std::string code = mode.numbered
                                     ? labelNumber(KODE, static_cast<unsigned>(i), mode.code)
                                     : std::string(KODE);
        PrintBarcodeCommand(TIPE, code, TINGGI, LEBAR);
        printNoteLines(mode);
        printLineSpacing(mode);
    }
}

void LabelComposer::PrintBarcodeStart(const PrintCall& call) {
    PrintBarcodeStart(call.TIPE, call.KODE, call.TINGGI, call.LEBAR);
}

void LabelComposer::PrintBarcodeStart(std::string_view TIPE, std::string_view KODE,
                                      std::string_view TINGGI, std::string_view LEBAR) {
    // Copies: the caller may pass views of fields that this job rewrites.
    const std::string tipe(TIPE), kode(KODE), tinggi(TINGGI), lebar(LEBAR);
    PrintJob([&] { AppendLabels(tipe, kode, tinggi, lebar); });
}

void LabelComposer::PrintJob(const std::function<void()>& labels) {
    printer_.Title = std::string(kJobTitle);
    printer_.RawMode = true;
    printer_.BeginDoc();
    try {
        labels();
    } catch (const std::exception& failure) {
        // A run cut short is given up, not ended: a half label or a run that
        // stops part-way is not what the user asked for. A spooler failure met
        // on the way is reported together with the failure that stopped it.
        try {
            printer_.Abort();
        } catch (const JobMayPrintError& spooler) {
            throw JobMayPrintError(std::string(failure.what()) + ". " + spooler.what());
        } catch (const std::exception& spooler) {
            throw std::runtime_error(std::string(failure.what()) + ". " + spooler.what());
        }
        throw;
    }
    printer_.EndDoc();
}

std::string composedJob(LabelFields& fields, const PrintCall& call) {
    auto spooler = std::make_unique<MemorySpooler>();
    const MemorySpooler& jobs = *spooler;
    Printer memory(std::move(spooler));
    LabelComposer(fields, memory).PrintBarcodeStart(call);
    return jobs.jobs().back().bytes;
}

}  // namespace kalvor
