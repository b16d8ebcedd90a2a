#include "tspl_labels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "printing/raster/label_picture.h"
#include "printing/tspl.h"

namespace kalvor {

namespace {

// "40", "2.5": the shortest text that reads back as the value.
std::string number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string millimetres(double value) {
    return number(value) + std::string(tspl::kMillimetres);
}

std::string line(std::string text) {
    text += tspl::kLineEnd;
    return text;
}

// A double quote inside a quoted TSPL string is written \["].
std::string quoted(std::string_view content) {
    std::string text = "\"";
    for (char c : content) {
        if (c == '"') {
            text += "\\[\"]";
        } else {
            text += c;
        }
    }
    text += '"';
    return text;
}

std::string command(std::string_view word, const std::string& parameters) {
    std::string text(word);
    text += ' ';
    text += parameters;
    return line(std::move(text));
}

// A blank line of the run, as a receipt printer feeds it: a sixth of an inch.
int spacingDots(const LabelRun& run, const PrinterProfile& profile) {
    return std::max(0, run.spacing.value()) * profile.dpi / 6;
}

}  // namespace

std::string sizeCommand(double widthMm, double heightMm) {
    return command(tspl::kSize, millimetres(widthMm) + "," + millimetres(heightMm));
}

std::string stockCommand(const LabelStock& stock) {
    switch (stock.kind) {
        case StockKind::Gap:
            return command(tspl::kGap, millimetres(stock.gapMm) + ",0");
        case StockKind::BlackMark:
            return command(tspl::kBlackMark, millimetres(stock.gapMm) + ",0");
        case StockKind::Continuous:
            break;
    }
    return command(tspl::kGap, "0,0");
}

namespace {

void appendNumber(std::string& out, int value) {
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    out.append(text, error == std::errc() ? end : text);
}

// `word` and the position, "TEXT 12,40", the start of a placed command.
void appendPlaced(std::string& out, std::string_view word, int x, int y) {
    out += word;
    out += ' ';
    appendNumber(out, x);
    out += ',';
    appendNumber(out, y);
}

void appendQuoted(std::string& out, std::string_view content) {
    out += ',';
    if (content.find('"') == std::string_view::npos) {
        out += '"';
        out += content;
        out += '"';
    } else {
        out += quoted(content);
    }
}

void appendParameter(std::string& out, int value) {
    out += ',';
    appendNumber(out, value);
}

}  // namespace

void appendTextCommand(std::string& out, int x, int y, std::string_view font,
                       std::string_view content) {
    appendPlaced(out, tspl::kText, x, y);
    appendQuoted(out, font);
    appendParameter(out, tspl::kNoRotation);
    appendParameter(out, tspl::kNoMultiplication);
    appendParameter(out, tspl::kNoMultiplication);
    appendQuoted(out, content);
    out += tspl::kLineEnd;
}

// TSC's manual ends a quoted expression at '"' and a command at CR or LF,
// and starts its status commands with ESC or '~': no symbology encodes any
// of them, and barcodeData leaves out what a symbology does not encode, so
// a barcode's data stays inside its quotes.
static_assert(std::none_of(kSymbologies.begin(), kSymbologies.end(), [](const Symbology& s) {
    return s.characters.find_first_of(tspl::kCommandCharacters) != std::string_view::npos;
}));

void appendBarcodeCommand(std::string& out, int x, int y, const check::LaidBarcode& barcode) {
    appendPlaced(out, tspl::kBarcode, x, y);
    appendQuoted(out, barcode.symbology->tsplType);
    appendParameter(out, barcode.height);
    appendParameter(out, tspl::kReadableBelow);
    appendParameter(out, tspl::kNoRotation);
    appendParameter(out, barcode.narrow);
    appendParameter(out, barcode.wide);
    appendQuoted(out, barcode.data);
    out += tspl::kLineEnd;
}

std::string textCommand(int x, int y, std::string_view font, std::string_view content) {
    std::string out;
    appendTextCommand(out, x, y, font, content);
    return out;
}

std::string barcodeCommand(int x, int y, const check::LaidBarcode& barcode) {
    std::string out;
    appendBarcodeCommand(out, x, y, barcode);
    return out;
}

std::string codePageCommand(CodePage page) {
    const std::string_view name = codePageName(page).tspl;
    if (page == CodePage::Utf8 || name.empty()) {
        return {};
    }
    return command(tspl::kCodePage, std::string(name));
}

std::string printCommand(int sets) {
    return command(tspl::kPrint, std::to_string(sets));
}

std::string bitmapData(const raster::Raster& picture) {
    std::string data(picture.bits.begin(), picture.bits.end());
    for (char& byte : data) {
        byte = static_cast<char>(~byte);
    }
    return data;
}

void appendBitmapCommand(std::string& out, int x, int y, const raster::Raster& picture,
                         std::string_view data) {
    if (picture.bytesPerRow() == 0 || picture.height == 0) {
        return;
    }
    appendPlaced(out, tspl::kBitmap, x, y);
    appendParameter(out, picture.bytesPerRow());
    appendParameter(out, picture.height);
    appendParameter(out, tspl::kBitmapOverwrite);
    out += ',';
    out += data;
    out += tspl::kLineEnd;
}

std::string bitmapCommand(int x, int y, const raster::Raster& picture) {
    std::string out;
    appendBitmapCommand(out, x, y, picture, bitmapData(picture));
    return out;
}

namespace {

// A label's TEXT and BARCODE commands, `left` dots from the roll's edge.
void appendLabelCommands(std::string& out, int left, const check::LabelLayout& layout) {
    for (const check::LaidText& title : layout.titles) {
        appendTextCommand(out, left + title.x, title.y, title.font->name, title.text);
    }
    if (layout.barcode) {
        appendBarcodeCommand(out, left + layout.barcode->x, layout.barcode->y, *layout.barcode);
    }
    for (const check::LaidText& note : layout.notes) {
        appendTextCommand(out, left + note.x, note.y, note.font->name, note.text);
    }
}

}  // namespace

TsplJob::TsplJob(PrinterProfile profile) : profile_(std::move(profile)) {}

// A picture draws every character as typed: it has no code page.
LabelRun TsplJob::sent(const LabelRun& typed) const {
    return profile_.pictureForm ? typed : withTextsIn(typed, profile_.codePage);
}

check::LineFonts TsplJob::fontsOf(const std::vector<LabelRun>& runs, check::LineOrder order) const {
    return profile_.pictureForm ? check::pictureJobFonts(runs, profile_, order)
                                : check::jobFonts(runs, profile_, order);
}

void TsplJob::plan(const std::vector<LabelRun>& runs, check::LineOrder order) {
    std::vector<LabelRun> sentRuns;
    sentRuns.reserve(runs.size());
    for (const LabelRun& run : runs) {
        sentRuns.push_back(sent(run));
    }
    fonts_ = fontsOf(sentRuns, order);
}

void TsplJob::add(const LabelRun& typed) {
    const LabelRun run = sent(typed);
    const int count = run.count.value();
    const check::LineFonts fonts = fonts_ ? *fonts_ : fontsOf({run}, check::LineOrder::Even);
    std::optional<Label> copies;  // every label of a run of one code is the first
    for (int i = 0; i < count; ++i) {
        const std::string code = run.labelCode(static_cast<unsigned>(i));
        if (!copies) {
            check::LabelLayout layout = profile_.pictureForm
                                            ? check::pictureLayout(run, code, profile_, fonts)
                                            : check::labelLayout(run, code, profile_, fonts);
            // On labels the gap ends a label; only a roll feeds the blank lines.
            tallest_ = std::max(tallest_, layout.contentHeight + spacingDots(run, profile_));
            if (run.numbers) {
                addLabel(laidLabel(std::move(layout)));
                continue;
            }
            copies = laidLabel(std::move(layout));
        }
        addLabel(*copies);
    }
}

TsplJob::Label TsplJob::laidLabel(check::LabelLayout layout) const {
    Label label{std::move(layout), {}, {}};
    if (profile_.pictureForm) {
        label.picture = raster::labelPicture(label.layout, profile_.dpi);
        label.bitmap = bitmapData(label.picture);
    }
    return label;
}

void TsplJob::addLabel(const Label& label) {
    const LabelStock& stock = profile_.stock;
    const int left =
        profile_.dots(stock.leftOffsetMm + column_ * (stock.widthMm + stock.columnGapMm));
    if (profile_.pictureForm) {
        appendBitmapCommand(row_, left, 0, label.picture, label.bitmap);
    } else {
        appendLabelCommands(row_, left, label.layout);
    }
    if (++column_ == std::clamp(stock.across, 1, kMaxAcross)) {
        endRow();
    }
}

void TsplJob::endRow() {
    if (row_ == pending_ && pendingCount_ > 0) {
        ++pendingCount_;
    } else {
        printPending();
        pending_ = std::move(row_);
        pendingCount_ = 1;
    }
    row_.clear();
    column_ = 0;
}

void TsplJob::printPending() {
    if (pendingCount_ == 0) {
        return;
    }
    body_ += line(std::string(tspl::kClear));
    body_ += pending_;
    body_ += printCommand(pendingCount_);
    pendingCount_ = 0;
}

std::string TsplJob::finished() {
    if (column_ > 0) {
        endRow();
    }
    printPending();
    if (body_.empty()) {
        return {};
    }
    const LabelStock& stock = profile_.stock;
    // A roll's label is as tall as the tallest label, to the next tenth of a millimetre up.
    const double heightMm =
        stock.isLabels() ? stock.heightMm : std::ceil(tallest_ * 254.0 / profile_.dpi) / 10;
    std::string job = sizeCommand(stock.fullWidthMm(), heightMm);
    job += stockCommand(stock);
    job += command(tspl::kDirection, std::to_string(tspl::kPrintDirection));
    job += command(tspl::kReference, "0,0");
    if (!profile_.pictureForm) {
        job += codePageCommand(profile_.codePage);
    }
    job += body_;
    return job;
}

std::string composedTsplJob(const LabelRun& run, const PrinterProfile& profile) {
    TsplJob job(profile);
    job.add(run);
    return job.finished();
}

}  // namespace kalvor
