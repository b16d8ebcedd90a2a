#include "zpl_labels.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "printing/zpl.h"

namespace kalvor {

namespace {

void appendNumber(std::string& out, int value) {
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, error == std::errc() ? end : text);
}

void appendParameter(std::string& out, int value) {
    out += ',';
    appendNumber(out, value);
}

void appendParameter(std::string& out, char value) {
    out += ',';
    out += value;
}

void appendOrigin(std::string& out, int x, int y) {
    out += zpl::kFieldOrigin;
    appendNumber(out, x);
    appendParameter(out, y);
}

void appendData(std::string& out, std::string_view data) {
    out += zpl::kFieldData;
    out += data;
    out += zpl::kFieldSeparator;
    out += zpl::kLineEnd;
}

// A blank line of the run, as a receipt printer feeds it: a sixth of an inch.
int spacingDots(const LabelRun& run, const PrinterProfile& profile) {
    return std::max(0, run.spacing.value()) * profile.dpi / 6;
}

}  // namespace

char zplMedia(StockKind kind) {
    switch (kind) {
        case StockKind::Gap:
            return zpl::kWeb;
        case StockKind::BlackMark:
            return zpl::kMark;
        case StockKind::Continuous:
            break;
    }
    return zpl::kContinuous;
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace

std::string zplFieldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (zpl::kEscapedCharacters.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        out += zpl::kHexEscape;
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0x0F];
    }
    return out;
}

std::string zplRatio(int narrow, int wide) {
    const int tenths = std::clamp((wide * 10 + narrow / 2) / std::max(narrow, 1), 20, 30);
    std::string text;
    appendNumber(text, tenths / 10);
    text += '.';
    appendNumber(text, tenths % 10);
    return text;
}

int zplCharacterSet(CodePage page) {
    return codePageName(page).zpl;
}

std::string zplSetUp(const PrinterProfile& profile, int lengthDots) {
    std::string out(zpl::kCharacterSet);
    appendNumber(out, zplCharacterSet(profile.codePage));
    out += zpl::kPrintWidth;
    appendNumber(out, profile.dots(profile.stock.fullWidthMm()));
    out += zpl::kLabelLength;
    appendNumber(out, lengthDots);
    out += zpl::kLabelHome;
    out += "0,0";
    out += zpl::kMediaTracking;
    out += zplMedia(profile.stock.kind);
    return out;
}

namespace {

void appendFont(std::string& out, int x, int y, const check::LaidText& text, int dpi) {
    appendOrigin(out, x, y);
    out += zpl::kFont;
    out += text.font->name;
    out += zpl::kNormal;
    appendParameter(out, text.font->height(dpi));
    appendParameter(out, zpl::fontWidthFor(text.font->width(dpi)));
}

}  // namespace

void appendZplText(std::string& out, int x, int y, const check::LaidText& text, int dpi) {
    appendFont(out, x, y, text, dpi);
    out += zpl::kFieldHex;
    appendData(out, zplFieldText(text.text));
}

void appendZplCentredText(std::string& out, int x, int y, int width, const check::LaidText& text,
                          int dpi) {
    appendFont(out, x, y, text, dpi);
    out += zpl::kFieldBlock;
    appendNumber(out, width);
    appendParameter(out, 1);
    appendParameter(out, 0);
    appendParameter(out, zpl::kCentre);
    out += zpl::kFieldHex;
    appendData(out, zplBlockText(zplFieldText(text.text)));
}

std::string zplBlockText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == zpl::kBlockEscape) {
            out += c;
        }
    }
    return out;
}

// A field's data runs to the next caret or tilde, which would start a
// command of its own: no symbology encodes either, and barcodeData leaves
// out what a symbology does not encode, so no barcode's ^FD holds one.
static_assert(std::none_of(kSymbologies.begin(), kSymbologies.end(), [](const Symbology& s) {
    return s.characters.find_first_of(std::string_view(zpl::kPrefixes)) != std::string_view::npos;
}));

// ^BY, then the barcode command: orientation, for Code 39 and Codabar no
// check digit of the printer's, the height, the interpretation line below
// the bars; Codabar's start and stop letters are parameters of ^BK, not data.
void appendZplBarcode(std::string& out, int x, int y, const check::LaidBarcode& barcode) {
    const Symbology& symbology = *barcode.symbology;
    appendOrigin(out, x, y);
    out += zpl::kBarDefaults;
    appendNumber(out, barcode.narrow);
    if (symbology.narrowWide) {
        out += ',';
        out += zplRatio(barcode.narrow, barcode.wide);
    }
    out += symbology.zplCommand;
    out += zpl::kNormal;
    if (symbology.narrowWide) {
        appendParameter(out, zpl::kNo);
    }
    appendParameter(out, barcode.height);
    appendParameter(out, zpl::kYes);
    appendParameter(out, zpl::kNo);
    std::string_view data = barcode.data;
    if (!symbology.startStop.empty()) {
        // A code typed without its letters (printed after the question) keeps
        // every character as data, and takes the printer's default A.
        const auto letter = [&symbology](std::string_view ends) {
            return !ends.empty() && symbology.startStop.find(ends[0]) != std::string_view::npos;
        };
        const bool start = letter(data.substr(0, 1));
        const bool stop = data.size() >= 2 && letter(data.substr(data.size() - 1));
        appendParameter(out, start ? data.front() : zpl::kCodabarDefault);
        appendParameter(out, stop ? data.back() : zpl::kCodabarDefault);
        data = data.substr(start ? 1 : 0);
        data = data.substr(0, data.size() - (stop ? 1 : 0));
    }
    appendData(out, data);
}

ZplJob::ZplJob(PrinterProfile profile) : profile_(std::move(profile)) {}

LabelRun ZplJob::sent(const LabelRun& typed) const {
    return withTextsIn(typed, profile_.codePage);
}

void ZplJob::plan(const std::vector<LabelRun>& runs, check::LineOrder order) {
    std::vector<LabelRun> sentRuns;
    sentRuns.reserve(runs.size());
    for (const LabelRun& run : runs) {
        sentRuns.push_back(sent(run));
    }
    fonts_ = check::jobFonts(sentRuns, profile_, order);
}

void ZplJob::add(const LabelRun& typed) {
    const LabelRun run = sent(typed);
    const int count = run.count.value();
    const check::LineFonts fonts =
        fonts_ ? *fonts_ : check::jobFonts({run}, profile_, check::LineOrder::Even);
    std::optional<check::LabelLayout> copies;  // every label of a run of one code is the first
    for (int i = 0; i < count; ++i) {
        const std::string code = run.labelCode(static_cast<unsigned>(i));
        if (!copies) {
            check::LabelLayout layout = check::labelLayout(run, code, profile_, fonts);
            // On labels the gap ends a label; only a roll feeds the blank lines.
            tallest_ = std::max(tallest_, layout.contentHeight + spacingDots(run, profile_));
            if (run.numbers) {
                addLabel(layout, run.centred);
                continue;
            }
            copies = std::move(layout);
        }
        addLabel(*copies, run.centred);
    }
}

void ZplJob::addLabel(const check::LabelLayout& layout, bool centred) {
    const LabelStock& stock = profile_.stock;
    const int left =
        profile_.dots(stock.leftOffsetMm + column_ * (stock.widthMm + stock.columnGapMm));
    // Font 0 is proportional: the printer centres a text in a block as wide
    // as the label by its own widths, which the layout's cells are not.
    const auto text = [&](const check::LaidText& laid) {
        if (centred) {
            appendZplCentredText(row_, left, laid.y, layout.width, laid, profile_.dpi);
        } else {
            appendZplText(row_, left + laid.x, laid.y, laid, profile_.dpi);
        }
    };
    std::for_each(layout.titles.begin(), layout.titles.end(), text);
    if (layout.barcode) {
        appendZplBarcode(row_, left + layout.barcode->x, layout.barcode->y, *layout.barcode);
    }
    std::for_each(layout.notes.begin(), layout.notes.end(), text);
    if (++column_ == std::clamp(stock.across, 1, kMaxAcross)) {
        endRow();
    }
}

void ZplJob::endRow() {
    if (row_ == pending_ && pendingCount_ > 0) {
        ++pendingCount_;
    } else {
        keepPending();
        pending_ = std::move(row_);
        pendingCount_ = 1;
    }
    row_.clear();
    column_ = 0;
}

void ZplJob::keepPending() {
    if (pendingCount_ == 0) {
        return;
    }
    std::string format = std::move(pending_);
    format += zpl::kQuantity;
    appendNumber(format, pendingCount_);
    format += zpl::kLineEnd;
    formats_.push_back(std::move(format));
    pending_.clear();
    pendingCount_ = 0;
}

std::string ZplJob::finished() {
    if (column_ > 0) {
        endRow();
    }
    keepPending();
    if (formats_.empty()) {
        return {};
    }
    const LabelStock& stock = profile_.stock;
    const std::string setUp =
        zplSetUp(profile_, stock.isLabels() ? profile_.dots(stock.heightMm) : tallest_);
    std::size_t size = 0;
    for (const std::string& format : formats_) {
        size += zpl::kStartFormat.size() + setUp.size() + format.size() + zpl::kEndFormat.size() +
                2 * zpl::kLineEnd.size();
    }
    std::string job;
    job.reserve(size);
    for (const std::string& format : formats_) {
        job += zpl::kStartFormat;
        job += setUp;
        job += zpl::kLineEnd;
        job += format;
        job += zpl::kEndFormat;
        job += zpl::kLineEnd;
    }
    return job;
}

std::string composedZplJob(const LabelRun& run, const PrinterProfile& profile) {
    ZplJob job(profile);
    job.add(run);
    return job.finished();
}

}  // namespace kalvor
