#include "label_preview.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "escpos_reader.h"
#include "escpos_stock.h"
#include "paper_painter.h"
#include "printing/check/run_check.h"
#include "printing/escpos_labels.h"
#include "printing/label_run.h"
#include "printing/languages/profile_job.h"
#include "printing/number_text.h"
#include "tspl_printer_model.h"
#include "tspl_reader.h"
#include "zpl_reader.h"

namespace kalvor::preview {

namespace {

struct ComposedJob {
    std::string bytes;
    std::string failure;  // what stopped composing; nothing of it then prints
};

template <typename Compose>
ComposedJob compose(Compose composed) {
    try {
        return {composed(), {}};
    } catch (const InvalidNumber& e) {
        return {{}, check::numberCheck(e)};
    } catch (const std::exception& e) {
        return {{}, e.what()};
    }
}

LabelRun firstLabel(LabelRun run) {
    run.count = 1;
    return run;
}

// From the first printed dot to the last, across and down, in image pixels.
QRect printedPart(const PrintedPaper& printed, const Paper& paper) {
    QRect part;
    for (const PrintedBars& bars : printed.bars) {
        part |= QRect(bars.x, bars.y, bars.drawn.width, bars.height);
    }
    for (const PrintedText& text : printed.texts) {
        part |= QRect(text.x, text.y, static_cast<int>(text.cells.size()) * text.cellWidth,
                      text.cellHeight);
    }
    for (const PrintedRaster& picture : printed.rasters) {
        part |= QRect(picture.x, picture.y, picture.bytesPerRow * 8, picture.height);
    }
    part &= QRect(0, 0, paper.dotsPerLine, printed.length);
    return part.translated(paper.margin(), 0);
}

// The labels on a label printer's stock, from the first to the last.
QRect labelsPart(const PrintedPaper& printed, const Paper& paper) {
    QRect part;
    for (const PrintedLabel& label : printed.labels) {
        part |= QRect(label.x, label.y, label.width, label.height);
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
    result.printedPart =
        printed.labels.empty() ? printedPart(printed, paper) : labelsPart(printed, paper);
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
        const LabelRun run = shownRun(window, window.page());
        const ComposedJob job =
            compose([&] { return composedJob(firstLabelOnly ? firstLabel(run) : run); });
        const std::string line = job.failure.empty() ? check::runCheck(run, paper) : job.failure;
        const int longest = firstLabelOnly ? kMaxPaperLength : std::numeric_limits<int>::max();
        LabelPreview result = read(job.bytes, longest, paper, firstLabelOnly);
        result.check = check::joinedChecks(line, result.check);
        return result;
    } catch (const std::exception& e) {
        return failed(e);
    }
}

// A TSPL or ZPL job on its label printer's stock.
LabelPreview readStock(std::string_view bytes, const PrinterProfile& profile, int rows, int longest,
                       bool paint) {
    try {
        if (profile.language == PrinterLanguage::Zpl) {
            ZplJob job = readZplJob(bytes, profile, rows, longest);
            return drawn(std::move(job.printed), stockPaper(job.stockWidth), paint);
        }
        TsplJob job = readTsplJob(bytes, profile, rows, longest);
        return drawn(std::move(job.printed), stockPaper(job.stockWidth), paint);
    } catch (const std::exception& e) {
        return failed(e);
    }
}

// An ESC/POS job on the receipt paper of `profile`, with its label stock
// when it holds labels.
LabelPreview readEscPosStock(std::string_view bytes, const PrinterProfile& profile, int longest,
                             bool paint) {
    const Paper paper = check::escposPaper(profile);
    try {
        PrintedPaper printed = readJob(bytes, longest, paper, escposLabelPitch(profile));
        layEscPosLabels(printed, profile, paper);
        return drawn(std::move(printed), paper, paint);
    } catch (const std::exception& e) {
        return failed(e);
    }
}

// The job's bytes for `profile` read as its printer reads them: the first
// row of labels only for the band.
LabelPreview readFor(std::string_view bytes, const PrinterProfile& profile, bool firstRowOnly) {
    const int longest = firstRowOnly ? kMaxPaperLength : std::numeric_limits<int>::max();
    if (profile.language == PrinterLanguage::EscPos) {
        return readEscPosStock(bytes, profile, longest, firstRowOnly);
    }
    const int rows = firstRowOnly ? 1 : std::numeric_limits<int>::max();
    return readStock(bytes, profile, rows, longest, firstRowOnly);
}

// The band's run: one label on a receipt printer, enough to fill the first
// row of labels across on a label printer.
LabelRun firstRow(LabelRun run, const PrinterProfile& profile) {
    if (profile.language == PrinterLanguage::EscPos || !profile.stock.isLabels()) {
        return firstLabel(std::move(run));
    }
    try {
        run.count = std::min(runLabels(run), profile.stock.across);
    } catch (const InvalidNumber&) {
        // composing says what is wrong with the count
    }
    return run;
}

LabelPreview preview(const LabelFields& window, const PrinterProfile& profile, bool firstRowOnly) {
    if (window.page() == Page::None) {
        return {};
    }
    try {
        const LabelRun run = shownRun(window, window.page());
        const ComposedJob job = compose(
            [&] { return composedJob(firstRowOnly ? firstRow(run, profile) : run, profile); });
        const std::string line = job.failure.empty() ? check::runCheck(run, profile) : job.failure;
        LabelPreview result = readFor(job.bytes, profile, firstRowOnly);
        result.check = check::joinedChecks(line, result.check);
        return result;
    } catch (const std::exception& e) {
        return failed(e);
    }
}

}  // namespace

LabelPreview previewFirstLabel(const LabelFields& window, const PrinterProfile& profile) {
    if (printsPlainEscPos(profile)) {
        return previewFirstLabel(window, check::escposPaper(profile));
    }
    return preview(window, profile, true);
}

LabelPreview previewJob(const LabelFields& window, const PrinterProfile& profile) {
    if (printsPlainEscPos(profile)) {
        return previewJob(window, check::escposPaper(profile));
    }
    return preview(window, profile, false);
}

LabelPreview renderJob(std::string_view bytes, const PrinterProfile& profile) {
    if (printsPlainEscPos(profile)) {
        return renderJob(bytes, check::escposPaper(profile));
    }
    if (profile.language == PrinterLanguage::EscPos) {
        return readEscPosStock(bytes, profile, kMaxPaperLength, true);
    }
    return readStock(bytes, profile, std::numeric_limits<int>::max(), kMaxPaperLength, true);
}

LabelPreview previewFirstLabel(const LabelFields& window, const Paper& paper) {
    return preview(window, paper, true);
}

LabelPreview previewJob(const LabelFields& window, const Paper& paper) {
    return preview(window, paper, false);
}

LabelPreview renderJob(std::string_view bytes, const Paper& paper) {
    return read(bytes, kMaxPaperLength, paper, true);
}

}  // namespace kalvor::preview
