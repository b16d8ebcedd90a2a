#include "label_run.h"

#include <algorithm>
#include <utility>

#include "definition/symbology.h"

namespace kalvor {

namespace {

Parsed<std::int32_t> parsedInteger(std::string_view text, std::string_view field) {
    return parsed([&] { return parseInteger(text, field); });
}

// The second title prints only under a first one.
std::vector<std::string> titles(const LabelFields& fields, const ModeFields& mode) {
    std::vector<std::string> titles;
    if (std::string title1 = fields.text(mode.title1); !title1.empty()) {
        titles.push_back(std::move(title1));
        if (std::string title2 = fields.text(mode.title2); !title2.empty()) {
            titles.push_back(std::move(title2));
        }
    }
    return titles;
}

// Empty notes leave no trace: later ones move up.
std::vector<std::string> notes(const LabelFields& fields, const ModeFields& mode) {
    std::vector<std::string> notes;
    for (std::string_view field : mode.notes) {
        if (std::string note = fields.text(field); !note.empty()) {
            notes.push_back(std::move(note));
        }
    }
    return notes;
}

}  // namespace

BarcodeSettings barcodeSettings(std::string_view codeWord, std::string_view height,
                                std::string_view width, std::string_view heightField,
                                std::string_view widthField) {
    BarcodeSettings settings{std::string(codeWord), parsedInteger(height, heightField),
                             std::nullopt};
    if (!width.empty() && width != "0") {
        settings.width = parsedInteger(width, widthField);
    }
    return settings;
}

std::string barcodeData(const BarcodeSettings& barcode, std::string_view code) {
    const Symbology* symbology = symbologyByCodeWord(barcode.codeWord);
    return symbology != nullptr ? encodableCode(*symbology, code) : std::string(code);
}

std::string LabelRun::labelCode(unsigned label) const {
    return numbers ? numbers->value().at(label) : code;
}

std::vector<std::string> LabelRun::texts() const {
    std::vector<std::string> texts = titles;
    texts.insert(texts.end(), notes.begin(), notes.end());
    return texts;
}

LabelRun withTextsIn(LabelRun run, CodePage page) {
    if (page == CodePage::Utf8) {
        return run;
    }
    for (std::vector<std::string>* texts : {&run.titles, &run.notes}) {
        for (std::string& text : *texts) {
            text = encodedText(text, page).bytes;
        }
    }
    return run;
}

LabelRun labelRun(const LabelFields& fields, Page page, std::string_view TIPE,
                  std::string_view KODE, std::string_view TINGGI, std::string_view LEBAR) {
    if (page == Page::None) {
        return {};
    }
    const ModeFields& mode = modeFields(page);
    LabelRun run;
    run.count = parsedInteger(fields.text(mode.count), mode.count);
    run.code = std::string(KODE);
    if (mode.numbered) {
        run.numbers = parsed([&] { return LabelNumbers(KODE, mode.code); });
    }
    run.barcode = barcodeSettings(TIPE, TINGGI, LEBAR, mode.height, mode.width);
    const std::string spacing = fields.text(mode.spacing);
    run.spacing = parsedInteger(spacing.empty() ? "0" : spacing, mode.spacing);
    run.titles = titles(fields, mode);
    run.notes = notes(fields, mode);
    run.centred = fields.checked(menu::MenuRataTengah);
    return run;
}

std::optional<LabelRun> pageRun(const LabelFields& fields, Page page) {
    if (page == Page::None) {
        return std::nullopt;
    }
    const ModeFields& mode = modeFields(page);
    const Symbology* symbology = symbologyByName(fields.text(mode.symbology));
    if (symbology == nullptr) {
        return std::nullopt;
    }
    return labelRun(fields, page, symbology->codeWord, fields.text(mode.code),
                    fields.text(mode.height), fields.text(mode.width));
}

LabelRun shownRun(const LabelFields& fields, Page page) {
    if (auto run = pageRun(fields, page)) {
        return std::move(*run);
    }
    return labelRun(fields, page, {}, {}, {}, {});
}

int runLabels(const LabelRun& run) {
    return std::max(0, run.count.value());
}

}  // namespace kalvor
