#include "label_preview.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "escpos_reader.h"
#include "paper_painter.h"
#include "printing/check/run_check.h"
#include "printing/escpos_labels.h"
#include "printing/label_run.h"
#include "printing/number_text.h"

namespace kalvor::preview {

namespace {

struct ComposedJob {
    std::string bytes;
    std::string failure;  // what stopped composing; nothing of it then prints
};

ComposedJob compose(const LabelRun& run) {
    try {
        return {composedJob(run), {}};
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
        const LabelRun run = shownRun(window, window.page());
        const ComposedJob job = compose(firstLabelOnly ? firstLabel(run) : run);
        const std::string line = job.failure.empty() ? check::runCheck(run, paper) : job.failure;
        const int longest = firstLabelOnly ? kMaxPaperLength : std::numeric_limits<int>::max();
        LabelPreview result = read(job.bytes, longest, paper, firstLabelOnly);
        result.check = check::joinedChecks(line, result.check);
        return result;
    } catch (const std::exception& e) {
        return failed(e);
    }
}

}  // namespace

LabelPreview previewFirstLabel(const LabelFields& window, const Paper& paper) {
    return preview(window, paper, true);
}

LabelPreview previewJob(const LabelFields& window, const Paper& paper) {
    return preview(window, paper, false);
}

LabelPreview renderJob(std::string_view bytes, const Paper& paper) {
    return read(bytes, kMaxPaperLength, paper, true);
}

namespace {

const Paper& rollOf(const PrinterProfile& profile) {
    return profile.stock.widthMm == kPaper58.millimetres ? kPaper58 : kPaper80;
}

}  // namespace

LabelPreview previewFirstLabel(const LabelFields& window, const PrinterProfile& profile) {
    return previewFirstLabel(window, rollOf(profile));
}

LabelPreview previewJob(const LabelFields& window, const PrinterProfile& profile) {
    return previewJob(window, rollOf(profile));
}

}  // namespace kalvor::preview
