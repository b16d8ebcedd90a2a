#include "label_composer.h"

#include "escpos_labels.h"
#include "print_job.h"

namespace kalvor {

LabelComposer::LabelComposer(LabelFields& fields, Printer& printer)
    : fields_(fields), printer_(printer) {}

void LabelComposer::PrintRawString(std::string_view S) {
    writeRaw(printer_, S);
}

void LabelComposer::PrintBarcodeCommand(std::string_view TIPE, std::string_view KODE,
                                        std::string_view TINGGI, std::string_view LEBAR) {
    // The height and width are the showing page's: a failure names its field.
    const ModeFields& mode = modeFields(fields_.page());
    appendBarcodeBlock(barcodeSettings(TIPE, TINGGI, LEBAR, mode.height, mode.width), KODE,
                       fields_.checked(menu::MenuRataTengah),
                       [this](std::string_view bytes) { PrintRawString(bytes); });
}

void LabelComposer::PrintBarcodeStart(std::string_view TIPE, std::string_view KODE,
                                      std::string_view TINGGI, std::string_view LEBAR) {
    printRun(labelRun(fields_, fields_.page(), TIPE, KODE, TINGGI, LEBAR));
}

std::string LabelComposer::composeRun(const LabelRun& run) {
    std::string job = writer_ ? writer_(run) : composedJob(run);
    showSpacingRead(run);
    return job;
}

void LabelComposer::printRun(const LabelRun& run) {
    printDocument(printer_, composeRun(run));
}

void LabelComposer::showSpacingRead(const LabelRun& run) {
    if (fields_.page() == Page::None || runLabels(run) == 0) {
        return;
    }
    const std::string_view spacing = modeFields(fields_.page()).spacing;
    if (fields_.text(spacing).empty()) {
        fields_.setText(spacing, "0");
    }
}

}  // namespace kalvor
