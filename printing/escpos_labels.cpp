#include "escpos_labels.h"

#include <cstdint>

#include "definition/symbology.h"
#include "escpos.h"

namespace kalvor {

namespace {

std::string withParameter(std::string_view command, std::uint8_t parameter) {
    std::string bytes(command);
    bytes += static_cast<char>(parameter);
    return bytes;
}

// A size command with its number as the printer takes it: the low 8 bits.
std::string sizeCommand(std::string_view command, std::int32_t number) {
    return withParameter(command, static_cast<std::uint8_t>(number));
}

std::string line(std::string_view text) {
    std::string bytes(text);
    bytes += escpos::kLineEnd;
    return bytes;
}

void startCentred(bool centred, const ByteSink& sink) {
    if (centred) {
        sink(escpos::kCentre);
    }
}

void appendTitleBlock(const LabelRun& run, const ByteSink& sink) {
    if (run.titles.empty()) {
        return;
    }
    startCentred(run.centred, sink);
    for (const std::string& title : run.titles) {
        sink(line(title));
    }
    sink(escpos::kLeft);
}

void appendNoteLines(const LabelRun& run, const ByteSink& sink) {
    for (const std::string& note : run.notes) {
        startCentred(run.centred, sink);
        sink(line(note));
        sink(escpos::kLeft);
    }
}

void appendLineSpacing(int lines, const ByteSink& sink) {
    for (int i = 0; i < lines; ++i) {
        sink(escpos::kLineEnd);
    }
}

}  // namespace

void appendBarcodeBlock(const BarcodeSettings& barcode, std::string_view code, bool centred,
                        const ByteSink& sink) {
    const std::string data = barcodeData(barcode, code);
    if (data.empty()) {
        return;
    }
    startCentred(centred, sink);
    sink(sizeCommand(escpos::kBarcodeHeight, barcode.height.value()));
    if (barcode.width) {
        sink(sizeCommand(escpos::kBarcodeWidth, barcode.width->value()));
    }
    sink(escpos::kDigitsBelow);
    if (const Symbology* symbology = symbologyByCodeWord(barcode.codeWord)) {
        sink(withParameter(escpos::kPrintBarcode, symbology->gsK));
        sink(data);
    }
    sink(escpos::kBarcodeEnd);
    sink(escpos::kLeft);
}

void appendLabels(const LabelRun& run, const ByteSink& sink) {
    const int count = run.count.value();
    for (int i = 0; i < count; ++i) {
        appendTitleBlock(run, sink);
        appendBarcodeBlock(run.barcode, run.labelCode(static_cast<unsigned>(i)), run.centred, sink);
        appendNoteLines(run, sink);
        appendLineSpacing(run.spacing.value(), sink);
    }
}

std::string composedJob(const LabelRun& run) {
    std::string bytes;
    appendLabels(run, [&bytes](std::string_view part) { bytes += part; });
    return bytes;
}

}  // namespace kalvor
