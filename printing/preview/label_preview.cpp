#include "label_preview.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

#include "code_check.h"
#include "definition/fields_copy.h"
#include "definition/memory_fields.h"
#include "escpos_reader.h"
#include "paper_painter.h"
#include "printing/label_composer.h"
#include "printing/memory_spooler.h"
#include "printing/number_text.h"
#include "printing/print_call.h"

namespace kalvor::preview {

namespace {

// What the print button of the showing page passes to the composer.
PrintCall printCall(const LabelFields& fields) {
    return printCallFor(fields, fields.page()).value_or(PrintCall{});
}

struct ComposedJob {
    std::string bytes;
    std::string failure;  // what stopped the composer; its job was then given up
};

ComposedJob compose(LabelFields& fields) {
    auto spooler = std::make_unique<MemorySpooler>();
    MemorySpooler& jobs = *spooler;
    Printer printer(std::move(spooler));
    const PrintCall call = printCall(fields);
    ComposedJob job;
    try {
        LabelComposer(fields, printer).PrintBarcodeStart(call);
    } catch (const std::exception& e) {
        job.failure = e.what();
    }
    if (!jobs.jobs().empty()) {
        job.bytes = jobs.jobs().back().bytes;
    }
    return job;
}

std::string countProblem(const LabelFields& window) {
    const std::string_view field = modeFields(window.page()).count;
    const int count = parseInteger(window.text(field), field);
    if (count < 1) {
        return std::string(fieldSpec(field).caption) + " " + std::to_string(count) +
               ": tidak ada label yang dicetak";
    }
    return {};
}

// The texts the label prints: the second title only under a first one.
std::vector<std::string> printedTexts(const LabelFields& window) {
    const ModeFields& mode = modeFields(window.page());
    std::vector<std::string> texts{window.text(mode.title1)};
    if (!texts.front().empty()) {
        texts.push_back(window.text(mode.title2));
    }
    for (std::string_view note : mode.notes) {
        texts.push_back(window.text(note));
    }
    return texts;
}

// The check line of a label that composed without failure.
std::string labelCheck(const LabelFields& window, const PrintCall& call, const Paper& paper) {
    try {
        const bool numbered = modeFields(window.page()).numbered;
        const std::string code =
            numbered ? labelNumber(call.KODE, 0, modeFields(window.page()).code) : call.KODE;
        const std::string barcode = checkBarcode(call.TIPE, code, call.TINGGI, call.LEBAR, paper);
        return joinedChecks(joinedChecks(barcode, textProblem(printedTexts(window))),
                            countProblem(window));
    } catch (const InvalidNumber& e) {
        return e.what();
    }
}

// From the first printed dot to the last, across and down, in image pixels.
QRect printedPart(const PrintedPaper& printed, const Paper& paper) {
    QRect part;
    for (const PrintedBars& bars : printed.bars) {
        part |= QRect(bars.x, bars.y, bars.drawn.width, bars.height);
    }
    for (const PrintedText& text : printed.texts) {
        part |=
            QRect(text.x, text.y, static_cast<int>(text.cells.size()) * kCellWidth, kCellHeight);
    }
    part &= QRect(0, 0, paper.dotsPerLine, printed.length);
    return part.translated(paper.margin(), 0);
}

// The first barcode with the title lines printed above it and its
// human-readable lines, as wide as the printed part.
QRect barcodePart(const PrintedPaper& printed, const QRect& printedPart) {
    if (printed.bars.empty()) {
        return {};
    }
    const PrintedBars& bars = printed.bars.front();
    int top = bars.top;
    for (const PrintedText& text : printed.texts) {
        if (text.y < bars.top) {
            top = std::min(top, text.y);
        }
    }
    const QRect part(printedPart.left(), top, printedPart.width(), bars.bottom - top);
    return part & printedPart;
}

LabelPreview drawn(PrintedPaper printed, const Paper& paper, bool paint) {
    LabelPreview result;
    result.paper = paper;
    result.printedPart = printedPart(printed, paper);
    result.barcodePart = barcodePart(printed, result.printedPart);
    if (paint) {
        result.image = paintPaper(printed, paper);
    }
    result.printed = std::make_shared<const PrintedPaper>(std::move(printed));
    return result;
}

LabelPreview failed(const std::exception& e) {
    LabelPreview result;
    result.check = std::string("Pratinjau gagal: ") + e.what();
    return result;
}

LabelPreview read(std::string_view bytes, int longest, const Paper& paper, bool paint) {
    try {
        return drawn(readJob(bytes, longest, paper), paper, paint);
    } catch (const std::exception& e) {
        return failed(e);
    }
}

LabelPreview preview(const LabelFields& window, const Paper& paper, bool firstLabelOnly) {
    if (window.page() == Page::None) {
        return {};
    }
    try {
        MemoryFields fields = copyFields(window);
        if (firstLabelOnly) {
            fields.setText(modeFields(fields.page()).count, "1");
        }
        const ComposedJob job = compose(fields);
        const std::string check =
            job.failure.empty() ? labelCheck(window, printCall(window), paper) : job.failure;
        const int longest = firstLabelOnly ? kMaxPaperLength : std::numeric_limits<int>::max();
        LabelPreview result = read(job.bytes, longest, paper, firstLabelOnly);
        result.check = joinedChecks(check, result.check);
        return result;
    } catch (const std::exception& e) {
        return failed(e);
    }
}

std::optional<std::string> unreadableLabel(const PrintCall& call, const std::string& code,
                                           const Paper& paper) {
    return unreadableBarcode(call.TIPE, code, call.TINGGI, call.LEBAR, paper);
}

}  // namespace

LabelPreview previewFirstLabel(const LabelFields& window, const Paper& paper) {
    return preview(window, paper, true);
}

LabelPreview previewJob(const LabelFields& window, const Paper& paper) {
    return preview(window, paper, false);
}

std::string joinedChecks(const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? first + second : first + "; " + second;
}

std::string checkShowingPage(const LabelFields& window, const Paper& paper) {
    return labelCheck(window, printCall(window), paper);
}

LabelPreview renderJob(std::string_view bytes, const Paper& paper) {
    return read(bytes, kMaxPaperLength, paper, true);
}

std::optional<std::string> unreadableRun(const LabelFields& window, const Paper& paper) {
    const PrintCall call = printCall(window);
    return unreadableRun(window, call.TIPE, call.KODE, call.TINGGI, call.LEBAR, paper);
}

std::optional<std::string> unreadableRun(const LabelFields& window, std::string_view tipe,
                                         std::string_view kode, std::string_view tinggi,
                                         std::string_view lebar, const Paper& paper) {
    if (window.page() == Page::None) {
        return std::nullopt;
    }
    const PrintCall call{std::string(tipe), std::string(kode), std::string(tinggi),
                         std::string(lebar)};
    try {
        const int count = parseInteger(window.text(modeFields(window.page()).count));
        if (count < 1) {
            return std::nullopt;  // nothing prints
        }
        if (window.page() == Page::Ulang) {
            return unreadableLabel(call, call.KODE, paper);
        }
        if (auto reason = unreadableLabel(call, labelNumber(call.KODE, 0), paper)) {
            return reason;
        }
        const std::string last = labelNumber(call.KODE, static_cast<unsigned>(count - 1));
        return unreadableLabel(call, last, paper);
    } catch (const InvalidNumber&) {
        return std::nullopt;  // printing fails on it and says so
    }
}

std::string unreadableQuestion(std::string_view reason) {
    return "Barcode ini tidak akan terbaca: " + std::string(reason) + ". Tetap cetak?";
}

}  // namespace kalvor::preview
