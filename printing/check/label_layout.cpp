#include "label_layout.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "bar_widths.h"
#include "barcode_bars.h"
#include "barcode_rules.h"
#include "definition/ascii_case.h"
#include "definition/utf8_text.h"
#include "printing/tspl.h"
#include "printing/zpl.h"
#include "run_check.h"

namespace kalvor::check {

namespace {

bool isGs1Full(const Symbology& symbology, std::string_view code) {
    return symbology.checkDigit == CheckDigit::Gs1 && code.size() == symbology.maxLength;
}

// The cells a text takes: a byte each, or a character each in UTF-8.
int cells(std::string_view text, const LabelFonts& fonts) {
    return static_cast<int>(fonts.cellPerCharacter ? codePointCount(text) : text.size());
}

int textWidth(std::string_view text, const LabelFont& font, const LabelFonts& fonts, int dpi) {
    return cells(text, fonts) * font.width(dpi);
}

int placed(bool centred, int labelWidth, int width) {
    return centred ? std::max(0, (labelWidth - width) / 2) : 0;
}

// The bars as the printer draws them at this module width; none for data
// zint cannot encode, which the check names on its own. EAN and UPC begin
// and end with a bar, every module `narrow` dots.
int barsWidth(const Symbology& symbology, std::string_view data, int narrow) {
    try {
        const std::vector<bool> modules = barcodeBars(symbology, data).modules;
        if (!symbology.narrowWide) {
            return static_cast<int>(modules.size()) * narrow;
        }
        return drawnBars(symbology, modules, narrow).width;
    } catch (const std::runtime_error&) {
        return 0;
    }
}

// The room the digits below the bars take: on ZPL it grows with the
// module width (zpl::readableHeight), on TSPL it is the readable font's.
int readableHeight(const LaidBarcode& barcode, const PrinterProfile& profile,
                   const LabelFonts& fonts) {
    if (profile.language != PrinterLanguage::Zpl) {
        return fonts.readable->height(profile.dpi);
    }
    const bool digitsOnly = barcode.symbology->checkDigit == CheckDigit::Gs1;
    return zpl::readableHeight(digitsOnly, barcode.narrow, profile.dpi);
}

// The bars of what the printer is sent, the characters its symbology
// cannot encode left out; none when nothing is left.
std::optional<LaidBarcode> barcodeOf(const LabelRun& run, std::string_view typed,
                                     const PrinterProfile& profile, const LabelFonts& fonts) {
    const Symbology* symbology = symbologyByCodeWord(run.barcode.codeWord);
    const std::string code = barcodeData(run.barcode, typed);
    if (code.empty() || symbology == nullptr) {
        return std::nullopt;
    }
    LaidBarcode barcode;
    barcode.symbology = symbology;
    barcode.data = tsplData(*symbology, code);
    barcode.printed = tsplPrinted(*symbology, code);
    barcode.height = run.barcode.height.value();
    const int width = run.barcode.width ? run.barcode.width->value() : 0;
    barcode.narrow = width > 0 ? width : defaultNarrow(profile.dpi);
    barcode.wide = symbology->narrowWide ? wideElementDots(barcode.narrow) : barcode.narrow;
    barcode.barsWidth = barsWidth(*symbology, code, barcode.narrow);
    barcode.width =
        barcode.barsWidth + (symbology->quietLeft + symbology->quietRight) * barcode.narrow;
    barcode.readableHeight = readableHeight(barcode, profile, fonts);
    return barcode;
}

// How texts are measured on one label: its fonts, resolution and size.
struct Measure {
    const LabelFonts& fonts;
    int dpi = 0;
    int width = 0;
    int height = 0;  // 0 on a continuous roll
    int gap = 0;
    bool utf8 = false;  // a byte a cell, and the bytes are UTF-8

    const LabelFont& smallest() const { return fonts.sizes.front(); }
};

bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The longest start of `text` that takes at most `room` cells, never
// splitting a character's bytes.
std::string_view fittingStart(std::string_view text, std::size_t room, const Measure& measure) {
    if (!measure.fonts.cellPerCharacter) {
        std::size_t end = std::min(text.size(), room);
        while (measure.utf8 && end > 0 && end < text.size() && !startsCharacter(text[end])) {
            --end;
        }
        return text.substr(0, end);
    }
    std::size_t taken = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsCharacter(text[i]) && taken++ == room) {
            return text.substr(0, i);
        }
    }
    return text;
}

// One text in one size on at most `most` lines, broken after a word where
// one ends on the line; what does not fit the last line is cut.
struct Block {
    std::string text;  // as typed
    const LabelFont* font = nullptr;
    std::vector<std::string> lines;
    bool cut = false;
    bool hopeless = false;  // cut even in the smallest size on its lines
};

Block broken(std::string_view text, const LabelFont& font, std::size_t most,
             const Measure& measure) {
    Block block{std::string(text), &font, {}, false, false};
    const auto room =
        static_cast<std::size_t>(std::max(0, measure.width / font.width(measure.dpi)));
    std::string_view rest = text;
    while (block.lines.size() < most) {
        if (static_cast<std::size_t>(cells(rest, measure.fonts)) <= room) {
            block.lines.emplace_back(rest);
            return block;
        }
        const std::string_view start = fittingStart(rest, room, measure);
        const std::size_t space = start.rfind(' ');
        const bool last = block.lines.size() + 1 == most;
        const std::string_view line =
            last || space == std::string_view::npos || space == 0 ? start : start.substr(0, space);
        block.lines.emplace_back(withoutSpaces(line));
        rest = withoutSpaces(rest.substr(line.size()));
    }
    block.cut = true;
    return block;
}

// A title takes a second line only where it needs one.
constexpr std::size_t kTitleLines = 2;

Block blockOf(std::string_view text, const LabelFont& font, std::size_t most,
              const Measure& measure) {
    Block block = broken(text, font, 1, measure);
    if (block.cut && most > 1) {
        block = broken(text, font, most, measure);
    }
    if (block.cut && broken(text, measure.smallest(), most, measure).cut) {
        block = broken(text, measure.smallest(), most, measure);
        block.hopeless = true;
    }
    return block;
}

// A label's texts in the job's sizes, before they are placed.
struct Blocks {
    std::vector<Block> titles;
    std::vector<Block> notes;
    int barcodeHeight = 0;  // bars and digits; 0 without a barcode
    bool hasBarcode = false;
};

int blockHeight(const Block& block, const Measure& measure) {
    const auto lines = static_cast<int>(block.lines.size());
    return lines * block.font->height(measure.dpi) + std::max(0, lines - 1) * measure.gap;
}

int totalHeight(const Blocks& blocks, const Measure& measure) {
    int height = 0;
    int parts = 0;
    for (const std::vector<Block>* texts : {&blocks.titles, &blocks.notes}) {
        for (const Block& block : *texts) {
            height += blockHeight(block, measure);
            parts += block.lines.empty() ? 0 : 1;
        }
    }
    if (blocks.hasBarcode) {
        height += blocks.barcodeHeight;
        ++parts;
    }
    return height + std::max(0, parts - 1) * measure.gap;
}

const LabelFont& lineFont(const std::vector<const LabelFont*>& fonts, std::size_t index,
                          const Measure& measure) {
    return index < fonts.size() && fonts[index] != nullptr ? *fonts[index] : measure.smallest();
}

std::vector<Block> blocksOf(const std::vector<std::string>& texts,
                            const std::vector<const LabelFont*>& fonts, std::size_t most,
                            const Measure& measure) {
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        blocks.push_back(blockOf(texts[i], lineFont(fonts, i, measure), most, measure));
    }
    return blocks;
}

// A label too tall for its stock gives up its titles' second lines, the
// last title's first of all.
void fitHeight(Blocks& blocks, const Measure& measure) {
    for (auto title = blocks.titles.rbegin(); title != blocks.titles.rend(); ++title) {
        if (measure.height == 0 || totalHeight(blocks, measure) <= measure.height) {
            return;
        }
        if (title->lines.size() > 1) {
            const bool hopeless = title->hopeless;
            *title = broken(title->text, *title->font, 1, measure);
            title->hopeless = hopeless;
        }
    }
}

bool widthFits(const std::vector<Block>& blocks) {
    return std::all_of(blocks.begin(), blocks.end(),
                       [](const Block& block) { return !block.cut || block.hopeless; });
}

// What one run's label needs: its texts, and the height its barcode takes.
struct Item {
    std::vector<std::string> titles;
    std::vector<std::string> notes;
    std::optional<int> barcodeHeight;
};

Blocks blocksFor(const Item& item, const LineFonts& lines, const Measure& measure) {
    Blocks blocks{blocksOf(item.titles, lines.titles, kTitleLines, measure),
                  blocksOf(item.notes, lines.notes, 1, measure), item.barcodeHeight.value_or(0),
                  item.barcodeHeight.has_value()};
    return blocks;
}

// How well a label fits in some sizes, the worst first: a text that a
// smaller size would hold does not fit the width; the label is too tall
// even with its titles on one line each; it fits with them on one line,
// cut; it fits whole.
enum class Fit { None, Tall, OneLine, Whole };

// How well, and how many characters print.
struct Score {
    Fit fit = Fit::Whole;
    std::size_t kept = 0;

    bool operator>(const Score& other) const {
        return fit != other.fit ? fit > other.fit : kept > other.kept;
    }
};

bool tooTall(const Blocks& blocks, const Measure& measure) {
    return measure.height > 0 && totalHeight(blocks, measure) > measure.height;
}

std::size_t keptOf(const Block& block) {
    std::size_t kept = 0;
    for (const std::string& line : block.lines) {
        kept += codePointCount(line);
    }
    return kept;
}

std::size_t keptOf(const Blocks& blocks) {
    std::size_t kept = 0;
    for (const std::vector<Block>* texts : {&blocks.titles, &blocks.notes}) {
        for (const Block& block : *texts) {
            kept += keptOf(block);
        }
    }
    return kept;
}

Score scoreOf(const Item& item, const LineFonts& lines, const Measure& measure) {
    Blocks blocks = blocksFor(item, lines, measure);
    if (!widthFits(blocks.titles) || !widthFits(blocks.notes)) {
        return {Fit::None, 0};
    }
    if (!tooTall(blocks, measure)) {
        return {Fit::Whole, keptOf(blocks)};
    }
    fitHeight(blocks, measure);
    return {tooTall(blocks, measure) ? Fit::Tall : Fit::OneLine, keptOf(blocks)};
}

LineFonts uniform(std::size_t titles, std::size_t notes, const LabelFont* font) {
    return {std::vector(titles, font), std::vector(notes, font)};
}

// The choices of `order`, the preferred first.
std::vector<LineFonts> choices(std::size_t titles, std::size_t notes, const LabelFonts& fonts,
                               LineOrder order) {
    std::vector<LineFonts> all;
    for (auto font = fonts.sizes.rbegin(); font != fonts.sizes.rend(); ++font) {
        if (order == LineOrder::Even || notes == 0) {
            all.push_back(uniform(titles, notes, &*font));
            continue;
        }
        for (auto rest = font; rest != fonts.sizes.rend(); ++rest) {
            LineFonts lines = uniform(titles, notes, &*rest);
            lines.notes.front() = &*font;
            all.push_back(std::move(lines));
        }
    }
    return all;
}

LineFonts chosenFonts(const std::vector<Item>& items, const Measure& measure, LineOrder order) {
    std::size_t titles = 0;
    std::size_t notes = 0;
    for (const Item& item : items) {
        titles = std::max(titles, item.titles.size());
        notes = std::max(notes, item.notes.size());
    }
    // Short of a choice where every label fits whole, the one where they fit
    // best and keep the most characters: a title cut to one line in the
    // smallest size keeps more than in a large one.
    std::optional<LineFonts> best;
    Score bestScore{Fit::None, 0};
    for (LineFonts& lines : choices(titles, notes, measure.fonts, order)) {
        Score score;
        for (const Item& item : items) {
            const Score one = scoreOf(item, lines, measure);
            score.fit = std::min(score.fit, one.fit);
            score.kept += one.kept;
        }
        if (score.fit == Fit::Whole) {
            return lines;
        }
        if (score > bestScore) {
            best = std::move(lines);
            bestScore = score;
        }
    }
    return best.value_or(uniform(titles, notes, &measure.smallest()));
}

Measure measureOf(const PrinterProfile& profile, const LabelFonts& fonts) {
    return {fonts,
            profile.dpi,
            profile.dots(profile.stock.widthMm),
            profile.stock.isLabels() ? profile.dots(profile.stock.heightMm) : 0,
            lineGap(profile),
            profile.codePage == CodePage::Utf8};
}

std::optional<int> barcodeHeightOf(const std::optional<LaidBarcode>& barcode) {
    return barcode ? std::optional(barcode->height + barcode->readableHeight) : std::nullopt;
}

Item itemOf(const LabelRun& run, const PrinterProfile& profile, const LabelFonts& fonts) {
    const std::string code = run.code.empty() ? std::string() : run.labelCode(0);
    return {run.titles, run.notes, barcodeHeightOf(barcodeOf(run, code, profile, fonts))};
}

LineFonts jobFontsIn(const std::vector<LabelRun>& runs, const PrinterProfile& profile,
                     const LabelFonts& fonts, LineOrder order) {
    std::vector<Item> items;
    items.reserve(runs.size());
    for (const LabelRun& run : runs) {
        items.push_back(itemOf(run, profile, fonts));
    }
    return chosenFonts(items, measureOf(profile, fonts), order);
}

LabelFonts sentFonts(const PrinterProfile& profile) {
    LabelFonts fonts = layoutFonts(profile.language);
    // Text converted to a single-byte page is a byte a character.
    fonts.cellPerCharacter = fonts.cellPerCharacter && profile.codePage == CodePage::Utf8;
    return fonts;
}

// The picture draws a character a cell, whatever its bytes; on an ESC/POS
// printer's roll across the printed width of its receipt paper.
LabelFonts drawnFonts(const PrinterProfile& profile) {
    LabelFonts fonts = layoutFonts(profile.language);
    fonts.cellPerCharacter = true;
    return fonts;
}

PrinterProfile pictureProfile(const PrinterProfile& profile) {
    if (profile.language != PrinterLanguage::EscPos || profile.stock.isLabels()) {
        return profile;
    }
    // The paper table is in the dots of a 203 dpi head.
    constexpr double kPaperDpi = 203;
    PrinterProfile roll = profile;
    roll.stock = LabelStock{};
    roll.stock.widthMm = escposPaper(profile).dotsPerLine * 25.4 / kPaperDpi;
    return roll;
}

// Places the parts from the top, a line gap apart, each block's lines
// together; on labels the room left is shared out evenly above, between
// and below the parts.
class Placer {
  public:
    Placer(LabelLayout& layout, const Measure& measure, bool centred, int parts, int content)
        : layout_(layout), measure_(measure), centred_(centred) {
        if (measure.height > content) {
            share_ = (measure.height - content) / (parts + 1);
        }
    }

    void place(const Block& block, std::vector<LaidText>& out) {
        if (block.lines.empty()) {
            return;
        }
        startPart();
        for (std::size_t i = 0; i < block.lines.size(); ++i) {
            LaidText text{block.lines[i], block.font};
            text.width = textWidth(text.text, *block.font, measure_.fonts, measure_.dpi);
            text.height = block.font->height(measure_.dpi);
            text.x = placed(centred_, layout_.width, text.width);
            y_ += i == 0 ? 0 : measure_.gap;
            text.y = y_;
            y_ += text.height;
            out.push_back(std::move(text));
        }
    }

    void place(LaidBarcode& barcode) {
        startPart();
        barcode.x = placed(centred_, layout_.width, barcode.width) +
                    barcode.symbology->quietLeft * barcode.narrow;
        barcode.y = y_;
        y_ += barcode.height + barcode.readableHeight;
    }

    int bottom() const { return y_; }

  private:
    void startPart() {
        y_ += (first_ ? 0 : measure_.gap) + share_;
        first_ = false;
    }

    LabelLayout& layout_;
    const Measure& measure_;
    bool centred_;
    int share_ = 0;
    int y_ = 0;
    bool first_ = true;
};

int partsOf(const Blocks& blocks) {
    const auto shown = [](const Block& block) { return !block.lines.empty(); };
    return static_cast<int>(std::count_if(blocks.titles.begin(), blocks.titles.end(), shown) +
                            std::count_if(blocks.notes.begin(), blocks.notes.end(), shown)) +
           (blocks.hasBarcode ? 1 : 0);
}

void noteCuts(const std::vector<Block>& blocks, bool titles, std::vector<CutText>& cuts) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].cut) {
            cuts.push_back({titles, i, keptOf(blocks[i])});
        }
    }
}

LabelLayout laidOut(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                    const LabelFonts& fonts, const LineFonts& lines) {
    const Measure measure = measureOf(profile, fonts);
    LabelLayout layout;
    layout.width = measure.width;
    layout.height = measure.height;
    layout.barcode = barcodeOf(run, code, profile, fonts);
    Blocks blocks =
        blocksFor({run.titles, run.notes, barcodeHeightOf(layout.barcode)}, lines, measure);
    fitHeight(blocks, measure);
    noteCuts(blocks.titles, true, layout.cuts);
    noteCuts(blocks.notes, false, layout.cuts);
    Placer placer(layout, measure, run.centred, partsOf(blocks), totalHeight(blocks, measure));
    for (const Block& title : blocks.titles) {
        placer.place(title, layout.titles);
    }
    if (layout.barcode) {
        placer.place(*layout.barcode);
    }
    for (const Block& note : blocks.notes) {
        placer.place(note, layout.notes);
    }
    layout.contentHeight = placer.bottom();
    return layout;
}

}  // namespace

int defaultNarrow(int dpi) {
    return dpi >= 300 ? 3 : 2;
}

int lineGap(const PrinterProfile& profile) {
    return profile.dots(0.5);
}

std::string tsplData(const Symbology& symbology, std::string_view code) {
    return std::string(isGs1Full(symbology, code) ? code.substr(0, code.size() - 1) : code);
}

std::string tsplPrinted(const Symbology& symbology, std::string_view code) {
    if (symbology.checkDigit != CheckDigit::Gs1 ||
        (code.size() != symbology.maxLength && code.size() != symbology.minLength) ||
        judgeBarcode(symbology, code).fault == BarcodeFault::Character) {
        return std::string(code);
    }
    const std::string digits = tsplData(symbology, code);
    return digits + gs1CheckDigit(digits);
}

const LabelFonts& layoutFonts(PrinterLanguage language) {
    return language == PrinterLanguage::Zpl ? zpl::kLayoutFonts : tspl::kLayoutFonts;
}

LineFonts jobFonts(const std::vector<LabelRun>& runs, const PrinterProfile& profile,
                   LineOrder order) {
    return jobFontsIn(runs, profile, sentFonts(profile), order);
}

LineFonts pictureJobFonts(const std::vector<LabelRun>& runs, const PrinterProfile& profile,
                          LineOrder order) {
    return jobFontsIn(runs, pictureProfile(profile), drawnFonts(profile), order);
}

LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile) {
    return labelLayout(run, code, profile, jobFonts({run}, profile, LineOrder::Even));
}

LabelLayout labelLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                        const LineFonts& lines) {
    return laidOut(run, code, profile, sentFonts(profile), lines);
}

LabelLayout pictureLayout(const LabelRun& run, std::string_view code,
                          const PrinterProfile& profile) {
    return pictureLayout(run, code, profile, pictureJobFonts({run}, profile, LineOrder::Even));
}

LabelLayout pictureLayout(const LabelRun& run, std::string_view code, const PrinterProfile& profile,
                          const LineFonts& lines) {
    return laidOut(run, code, pictureProfile(profile), drawnFonts(profile), lines);
}

int fittingNarrow(const LabelRun& run, std::string_view code, const PrinterProfile& profile) {
    const Symbology* symbology = symbologyByCodeWord(run.barcode.codeWord);
    if (code.empty() || symbology == nullptr) {
        return 0;
    }
    const PrinterProfile& stock = profile.pictureForm ? pictureProfile(profile) : profile;
    const int width = stock.dots(stock.stock.widthMm);
    const int quiet = symbology->quietLeft + symbology->quietRight;
    const int own = run.barcode.width && run.barcode.width->value() > 0
                        ? run.barcode.width->value()
                        : defaultNarrow(profile.dpi);
    for (int narrow = own; narrow > 0; --narrow) {
        const int bars = barsWidth(*symbology, code, narrow);
        if (bars > 0 && bars + quiet * narrow <= width) {
            return narrow;
        }
    }
    return 0;
}

bool judgedAsLabels(const PrinterProfile& profile) {
    return profile.language != PrinterLanguage::EscPos || profile.pictureForm;
}

}  // namespace kalvor::check
