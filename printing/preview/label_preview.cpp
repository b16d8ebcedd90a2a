#include "label_preview.h"

#include <exception>
#include <memory>

#include "code_check.h"
#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/symbology.h"
#include "escpos_reader.h"
#include "paper_painter.h"
#include "printing/label_composer.h"
#include "printing/memory_spooler.h"
#include "printing/number_text.h"

namespace kalvor::preview {

namespace {

// The values one print command passes to the composer.
struct PrintCall {
    std::string tipe;
    std::string kode;
    std::string tinggi;
    std::string lebar;
};

PrintCall printCall(const LabelFields& fields) {
    if (fields.page() == Page::Urut) {
        return {"code39", fields.text(field::edkodeUrut), fields.text(field::edtinggiUrut),
                fields.text(field::edLebarUrut)};
    }
    const auto codeWord = codeWordForName(fields.text(field::cbxtipe));
    return {std::string(codeWord.value_or("")), fields.text(field::edkode),
            fields.text(field::edtinggi), fields.text(field::edLebar)};
}

const ModeFields& modeFields(Page page) {
    return page == Page::Urut ? kUrutFields : kUlangFields;
}

// Limits first, so that no text is cut by the copy's initial limits.
MemoryFields copyOf(const LabelFields& window) {
    MemoryFields copy;
    for (const FieldSpec& entry : fieldTable()) {
        copy.setMaxLength(entry.name, window.maxLength(entry.name));
    }
    for (const FieldSpec& entry : fieldTable()) {
        copy.setText(entry.name, window.text(entry.name));
    }
    for (std::string_view item : {menu::MenuRataKiri, menu::MenuRataTengah}) {
        copy.setChecked(item, window.checked(item));
    }
    copy.showPage(window.page());
    return copy;
}

struct ComposedJob {
    std::string bytes;
    std::string failure;  // what stopped the composer, after the job was ended
};

ComposedJob compose(LabelFields& fields) {
    auto spooler = std::make_unique<MemorySpooler>();
    MemorySpooler& jobs = *spooler;
    Printer printer(std::move(spooler));
    const PrintCall call = printCall(fields);
    ComposedJob job;
    try {
        LabelComposer(fields, printer)
            .PrintBarcodeStart(call.tipe, call.kode, call.tinggi, call.lebar);
    } catch (const std::exception& e) {
        job.failure = e.what();
    }
    if (!jobs.jobs().empty()) {
        job.bytes = jobs.jobs().back().bytes;
    }
    return job;
}

std::string countProblem(const LabelFields& window) {
    const int count = parseInteger(window.text(modeFields(window.page()).count));
    if (count < 1) {
        return "Jumlah " + std::to_string(count) + ": tidak ada label yang dicetak";
    }
    return {};
}

std::string joined(const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + "; " + second;
}

// The check line of a label that composed without failure.
std::string labelCheck(const LabelFields& window, const PrintCall& call) {
    try {
        std::string code = call.kode;
        if (window.page() == Page::Urut) {
            code = labelNumber(call.kode, 0);
        }
        return joined(checkBarcode(call.tipe, code, call.tinggi, call.lebar), countProblem(window));
    } catch (const InvalidNumber& e) {
        return e.what();
    }
}

LabelPreview preview(const LabelFields& window, bool firstLabelOnly) {
    if (window.page() == Page::None) {
        return {};
    }
    try {
        MemoryFields fields = copyOf(window);
        if (firstLabelOnly) {
            fields.setText(modeFields(fields.page()).count, "1");
        }
        const ComposedJob job = compose(fields);
        const std::string check =
            job.failure.empty() ? labelCheck(window, printCall(window)) : job.failure;
        LabelPreview result = renderJob(job.bytes);
        result.check = joined(check, result.check);
        return result;
    } catch (const std::exception& e) {
        return {QImage(), std::string("Pratinjau gagal: ") + e.what()};
    }
}

}  // namespace

LabelPreview previewFirstLabel(const LabelFields& window) {
    return preview(window, true);
}

LabelPreview previewJob(const LabelFields& window) {
    return preview(window, false);
}

std::string checkShowingPage(const LabelFields& window) {
    return labelCheck(window, printCall(window));
}

LabelPreview renderJob(std::string_view bytes) {
    try {
        return {paintPaper(readJob(bytes)), {}};
    } catch (const std::exception& e) {
        return {QImage(), std::string("Pratinjau gagal: ") + e.what()};
    }
}

}  // namespace kalvor::preview
