/*
 * Replays an ESC/POS byte stream the way the printer would and records what lands on the paper:
 * text lines, barcodes and raster pictures with their positions, plus the length of paper fed.
 * JobReader walks the bytes from the front; step dispatches on the first byte, and each handler
 * returns how many bytes it consumed. Commands that are not drawn are skipped by their fixed or
 * parameter-given length, so their parameters are never read as text. Justification, spacing, bar
 * height, module width, text position and code page persist until ESC @. Overlong paper throws
 * PaperTooLong; a cut-short or unsupported GS v 0 throws EscPosRefused.
 */
#include "escpos_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "printing/check/bar_widths.h"
#include "printing/check/barcode_bars.h"
#include "printing/check/barcode_rules.h"
#include "printing/escpos.h"

namespace kalvor::preview {

namespace {

using namespace escpos;
using check::BarcodeBars;
using check::barcodeBars;
using check::DrawnBars;
using check::drawnBars;
using check::judgeBarcode;
using check::printerPrints;

// The page ESC t n selects; one the program does not know prints as the
// printer's default would show it.
CodePage escposCodePage(std::uint8_t n) {
    // The first entry with this ESC t number and an upper table wins. An entry without an upper
    // table counts as unknown, as does a number with no entry, and both fall back to PC437.
    for (const CodePageName& page : codePages()) {
        if (page.escpos == n && page.upper != nullptr) {
            return page.page;
        }
    }
    return CodePage::Pc437;
}

// Commands the preview does not draw, with their fixed number of parameter
// bytes, so that parameters are not taken for text.
struct FixedCommand {
    std::uint8_t prefix;
    char command;
    std::size_t parameters;
};

// Counts exclude the two command bytes, so ESC p skips 5 bytes in all. The table is consulted only
// when variableLength gives no length.
constexpr std::array kFixedCommands{
    FixedCommand{kEsc, '!', 1},  FixedCommand{kEsc, ' ', 1},  FixedCommand{kEsc, '$', 2},
    FixedCommand{kEsc, '%', 1},  FixedCommand{kEsc, '-', 1},  FixedCommand{kEsc, '=', 1},
    FixedCommand{kEsc, '?', 1},  FixedCommand{kEsc, 'E', 1},  FixedCommand{kEsc, 'G', 1},
    FixedCommand{kEsc, 'L', 0},  FixedCommand{kEsc, 'M', 1},  FixedCommand{kEsc, 'R', 1},
    FixedCommand{kEsc, 'S', 0},  FixedCommand{kEsc, 'T', 1},  FixedCommand{kEsc, 'V', 1},
    FixedCommand{kEsc, 'W', 8},  FixedCommand{kEsc, '\\', 2}, FixedCommand{kEsc, 'c', 2},
    FixedCommand{kEsc, 'e', 1},  FixedCommand{kEsc, 'i', 0},  FixedCommand{kEsc, 'm', 0},
    FixedCommand{kEsc, 'p', 3},  FixedCommand{kEsc, 'r', 1},  FixedCommand{kEsc, 't', 1},
    FixedCommand{kEsc, 'u', 1},  FixedCommand{kEsc, 'v', 0},  FixedCommand{kEsc, '{', 1},
    FixedCommand{kGs, '!', 1},   FixedCommand{kGs, '$', 2},   FixedCommand{kGs, '/', 1},
    FixedCommand{kGs, ':', 0},   FixedCommand{kGs, 'B', 1},   FixedCommand{kGs, 'I', 1},
    FixedCommand{kGs, 'L', 2},   FixedCommand{kGs, 'P', 2},   FixedCommand{kGs, 'T', 1},
    FixedCommand{kGs, 'W', 2},   FixedCommand{kGs, '\\', 2},  FixedCommand{kGs, '^', 3},
    FixedCommand{kGs, 'a', 1},   FixedCommand{kGs, 'b', 1},   FixedCommand{kGs, 'f', 1},
    FixedCommand{kGs, 'r', 1},   FixedCommand{kFs, '!', 1},   FixedCommand{kFs, '&', 0},
    FixedCommand{kFs, '-', 1},   FixedCommand{kFs, '.', 0},   FixedCommand{kFs, 'C', 1},
    FixedCommand{kFs, 'S', 2},   FixedCommand{kFs, 'W', 1},   FixedCommand{kFs, 'p', 2},
    FixedCommand{kDle, 0x04, 1}, FixedCommand{kDle, 0x05, 1}, FixedCommand{kDle, 0x14, 3},
};

// The values match the low bits of ESC a's parameter, so they can be cast from it directly.
enum class Justification { Left = 0, Centre = 1, Right = 2 };

// GS FF: feed to the top of the next label.
constexpr char kNextLabel = '\x0C';

// GS H: where the human-readable text goes.
constexpr int kTextAbove = 1;

// Single use: read moves the result out, so a second call would return an emptied page.
class JobReader {
  public:
    JobReader(std::string_view bytes, int maxLength, const Paper& paper, int labelPitch)
        : bytes_(bytes), maxLength_(maxLength), paper_(paper), labelPitch_(labelPitch) {}

    PrintedPaper read() {
        // No handler returns more than the bytes that remain, so pos ends exactly at the end and
        // never past it.
        for (std::size_t pos = 0; pos < bytes_.size();) {
            pos += step(pos);  // every step takes at least one byte
        }
        return std::move(printed_);
    }

  private:
    std::uint8_t at(std::size_t pos) const { return static_cast<std::uint8_t>(bytes_[pos]); }
    // pos never exceeds the size, so the subtraction cannot wrap.
    bool has(std::size_t pos, std::size_t count) const { return bytes_.size() - pos >= count; }
    std::size_t rest(std::size_t pos) const { return bytes_.size() - pos; }
    // A little-endian number of `count` parameter bytes.
    std::size_t number(std::size_t pos, std::size_t count) const;

    std::size_t step(std::size_t pos);
    std::size_t escCommand(std::size_t pos);
    std::size_t gsCommand(std::size_t pos);
    std::size_t otherCommand(std::size_t pos);
    std::optional<std::size_t> variableLength(std::size_t pos) const;
    std::size_t barcodeCommand(std::size_t pos);
    std::size_t rasterCommand(std::size_t pos);
    std::shared_ptr<const std::vector<std::uint8_t>> sharedBits(std::string_view bits);

    void addText(std::uint8_t c);
    void printLine();
    void feed(long dots);
    int justified(int width) const;
    void reset();
    void printBarcode(std::uint8_t m, std::string_view data);
    const BarcodeBars& bars(const Symbology& rule, std::string_view data);

    std::string_view bytes_;
    int maxLength_;
    Paper paper_;
    int labelPitch_;  // 0 without label stock
    PrintedPaper printed_;
    std::string line_;  // text waiting for its line to print
    Justification justification_ = Justification::Left;
    int lineSpacing_ = kLineSpacing;
    int barHeight_ = kDefaultBarHeight;
    int moduleWidth_ = kDefaultModuleWidth;
    int textPosition_ = 0;
    CodePage codePage_ = CodePage::Pc437;
    // The same code on every label: encode it once.
    std::string lastData_;
    const Symbology* lastRule_ = nullptr;
    BarcodeBars lastBars_;
    // The pictures of the last labels: their copies share the rows.
    std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> recentBits_;
    std::size_t nextRecent_ = 0;
};

// As many pictures as the longest label has bands, and then some.
constexpr std::size_t kRecentPictures = 64;

// Reads from the highest byte down: 0x2C then 0x01 gives 1 × 256 + 44 = 300.
std::size_t JobReader::number(std::size_t pos, std::size_t count) const {
    std::size_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = value * 256 + at(pos + i);
    }
    return value;
}

std::size_t JobReader::step(std::size_t pos) {
    switch (at(pos)) {
        case kEsc:
            return escCommand(pos);
        case kGs:
            return gsCommand(pos);
        case kFs:
        case kDle:
            return otherCommand(pos);
        // LF prints the waiting line and feeds one line spacing. CR prints the line without
        // feeding.
        case kLf:
            printLine();
            feed(lineSpacing_);
            return 1;
        case kCr:
            printLine();
            return 1;
        default:
            // Control bytes below 0x20 that are not commands, and DEL, are dropped one byte at a
            // time.
            if (at(pos) >= 0x20 && at(pos) != kDel) {
                addText(at(pos));
            }
            return 1;
    }
}

std::size_t JobReader::escCommand(std::size_t pos) {
    if (!has(pos, 2)) {
        return rest(pos);
    }
    const char command = static_cast<char>(at(pos + 1));
    if (command == kInitialize) {
        reset();
        return 2;
    }
    if (command == kDefaultSpacing) {
        lineSpacing_ = kLineSpacing;
        return 2;
    }
    // An ESC t with no parameter byte falls through to otherCommand, which takes what is left.
    if (command == kCodeTable && has(pos, 3)) {
        codePage_ = escposCodePage(at(pos + 2));
        return 3;
    }
    if (command != kJustify && command != kSetLineSpacing && command != kFeedLines &&
        command != kFeedDots) {
        return otherCommand(pos);
    }
    if (!has(pos, 3)) {
        return rest(pos);
    }
    const std::uint8_t n = at(pos + 2);
    // ESC a is honoured only at the start of a line; with text waiting it is ignored but still
    // consumes 3 bytes. Both 2 and '2' (0x32) mask to 2.
    if (command == kJustify && line_.empty() && (n <= 2 || (n >= '0' && n <= '2'))) {
        justification_ = static_cast<Justification>(n & 3);
    } else if (command == kSetLineSpacing) {
        lineSpacing_ = n;
    } else if (command == kFeedLines) {
        // ESC d feeds n lines of the current spacing and ESC J feeds n dots; both print the
        // waiting text first.
        printLine();
        feed(static_cast<long>(n) * lineSpacing_);
    } else if (command == kFeedDots) {
        printLine();
        feed(n);
    }
    return 3;
}

std::size_t JobReader::gsCommand(std::size_t pos) {
    if (!has(pos, 2)) {
        return rest(pos);
    }
    const char command = static_cast<char>(at(pos + 1));
    if (command == kBarcode) {
        return barcodeCommand(pos);
    }
    if (command == kRasterImage && has(pos, 3) && at(pos + 2) == kRasterFunction) {
        return rasterCommand(pos);
    }
    if (command == kNextLabel && labelPitch_ > 0) {
        printLine();
        // Feeds to the next multiple of the pitch: at length 100 with pitch 240 it feeds 140. At
        // exactly 240 it feeds a whole 240. Without label stock, GS FF is skipped as a plain
        // 2-byte command.
        feed(labelPitch_ - printed_.length % labelPitch_);
        return 2;
    }
    if (command != kBarHeight && command != kModuleWidth && command != kTextPosition) {
        return otherCommand(pos);
    }
    if (!has(pos, 3)) {
        return rest(pos);
    }
    const std::uint8_t n = at(pos + 2);
    // A zero height or width is ignored and keeps the previous value.
    if (command == kBarHeight && n > 0) {
        barHeight_ = n;
    } else if (command == kModuleWidth && n > 0) {
        moduleWidth_ = n;
    } else if (command == kTextPosition && (n <= 3 || (n >= '0' && n <= '3'))) {
        textPosition_ = n & 3;
    }
    return 3;
}

// Commands with data whose length their parameters give.
std::optional<std::size_t> JobReader::variableLength(std::size_t pos) const {
    const std::uint8_t prefix = at(pos);
    const char command = static_cast<char>(at(pos + 1));
    if (prefix == kEsc && command == '*' && has(pos, 5)) {  // bit image
        // ESC * modes 0 and 1 send one byte per column and the others three: mode 33 with 100
        // columns is 5 + 300 bytes.
        return 5 + number(pos + 3, 2) * (at(pos + 2) <= 1 ? 1 : 3);
    }
    if (prefix == kGs && command == '(' && has(pos, 5)) {  // function groups
        return 5 + number(pos + 3, 2);
    }
    if (prefix == kGs && command == 'v' && has(pos, 8)) {  // raster image
        return 8 + number(pos + 4, 2) * number(pos + 6, 2);
    }
    if (prefix == kGs && command == '8' && has(pos, 7)) {  // long function groups
        return 7 + number(pos + 3, 4);
    }
    if (prefix == kGs && command == 'V' && has(pos, 3)) {  // cut, with a feed for m >= 65
        // GS V modes from 65 up carry an extra feed byte.
        return at(pos + 2) >= 65 ? 4 : 3;
    }
    return std::nullopt;
}

std::size_t JobReader::otherCommand(std::size_t pos) {
    if (!has(pos, 2)) {
        return rest(pos);
    }
    std::optional<std::size_t> length = variableLength(pos);
    const auto fixed = std::find_if(
        kFixedCommands.begin(), kFixedCommands.end(),
        [&](const FixedCommand& c) { return c.prefix == at(pos) && c.command == at(pos + 1); });
    if (!length && fixed != kFixedCommands.end()) {
        length = 2 + fixed->parameters;
    }
    // Unknown commands take two bytes, and every length is capped at what remains.
    return std::min(length.value_or(2), rest(pos));
}

// GS k m d1..dk NUL (m 0-6) or GS k m n d1..dn (m 65-73).
std::size_t JobReader::barcodeCommand(std::size_t pos) {
    if (!has(pos, 3)) {
        return rest(pos);
    }
    const std::uint8_t m = at(pos + 2);
    std::size_t start = pos + 3;
    std::size_t length = 0;
    std::size_t taken = 0;
    if (m <= 6) {
        const std::size_t end = bytes_.find(kNul, start);
        if (end == std::string_view::npos) {
            return rest(pos);  // the printer is still waiting for the data's end
        }
        length = end - start;
        taken = length + 4;
    } else if (m >= 65 && m <= 73) {
        start = pos + 4;
        // With only 3 bytes there is no length byte. Length 0 makes taken 4, so the check below
        // consumes the rest.
        length = has(pos, 4) ? at(pos + 3) : 0;
        taken = length + 4;
        if (!has(pos, taken)) {
            return rest(pos);
        }
    } else {
        // An unknown m leaves the bytes that follow to be read as text.
        return 3;  // no barcode system: what follows is text
    }
    if (!line_.empty()) {
        // Only the 3 header bytes are taken, so the length byte and the data are read as text
        // next.
        return 3;  // a barcode starts a line only; its data is printed as text
    }
    printBarcode(m, bytes_.substr(start, length));
    return taken;
}

// GS v 0 m xL xH yL yH d1...dk: (xL + xH x 256) bytes across, (yL + yH x
// 256) rows down, printed from the start of a line and fed past.
std::size_t JobReader::rasterCommand(std::size_t pos) {
    // Unlike other commands, a cut-short or non-normal GS v 0 is refused outright rather than
    // skipped.
    constexpr std::size_t kHeader = 8;
    if (!has(pos, kHeader)) {
        throw EscPosRefused("GS v 0 terpotong: " + std::to_string(rest(pos)) + " dari " +
                            std::to_string(kHeader) + " byte perintahnya");
    }
    const std::uint8_t m = at(pos + 3);
    if (m != kRasterNormal && m != kRasterNormalDigit) {
        throw EscPosRefused("GS v 0 mode " + std::to_string(m) +
                            " tidak digambar (hanya 0, titik demi titik)");
    }
    const std::size_t bytesPerRow = number(pos + 4, 2);
    const std::size_t rows = number(pos + 6, 2);
    // Example: 48 bytes across by 100 rows need 4800 data bytes after the header.
    const std::size_t size = bytesPerRow * rows;
    if (!has(pos + kHeader, size)) {
        throw EscPosRefused("GS v 0 terpotong: gambar " + std::to_string(bytesPerRow) + " x " +
                            std::to_string(rows) + " butuh " + std::to_string(size) +
                            " byte, hanya ada " + std::to_string(rest(pos + kHeader)));
    }
    if (size == 0) {
        return kHeader;  // the printer ignores an empty picture
    }
    printLine();
    const int width = static_cast<int>(bytesPerRow) * 8;
    // The x is clamped at 0, so a picture wider than the paper under centre or right justification
    // starts at the left edge.
    printed_.rasters.push_back({std::max(justified(width), 0), printed_.length,
                                static_cast<int>(bytesPerRow), static_cast<int>(rows),
                                sharedBits(bytes_.substr(pos + kHeader, size))});
    printed_.tallestRaster = std::max(printed_.tallestRaster, static_cast<int>(rows));
    feed(static_cast<long>(rows));
    return kHeader + size;
}

// Pictures with identical bytes share one vector. Each new picture is compared with up to
// kRecentPictures earlier distinct ones.
std::shared_ptr<const std::vector<std::uint8_t>> JobReader::sharedBits(std::string_view bits) {
    for (const auto& recent : recentBits_) {
        if (recent->size() == bits.size() &&
            std::equal(bits.begin(), bits.end(), recent->begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })) {
            return recent;
        }
    }
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(bits.begin(), bits.end());
    if (recentBits_.size() < kRecentPictures) {
        recentBits_.push_back(shared);
    } else {
        // Once the list is full, nextRecent_ points at the oldest entry, which is replaced as in a
        // ring.
        recentBits_[nextRecent_] = shared;
        nextRecent_ = (nextRecent_ + 1) % kRecentPictures;
    }
    return shared;
}

void JobReader::addText(std::uint8_t c) {
    // Wraps like the printer once a line holds dotsPerLine / kCellWidth characters: for example,
    // 576 dots and 12-dot cells give 48.
    if (line_.size() == static_cast<std::size_t>(paper_.dotsPerLine / kCellWidth)) {
        printLine();
        feed(lineSpacing_);
    }
    line_.push_back(static_cast<char>(c));
}

void JobReader::printLine() {
    if (line_.empty()) {
        return;
    }
    // Takes the position from the justification and the code page in force now, so a later ESC a
    // or ESC t does not move or recode text already printed. Callers do their own feeding.
    const int width = static_cast<int>(line_.size()) * kCellWidth;
    PrintedText text{justified(width), printed_.length, line_};
    text.codePage = codePage_;
    printed_.texts.push_back(std::move(text));
    line_.clear();
}

void JobReader::feed(long dots) {
    // Checked before adding, so the length never exceeds maxLength_; the long comparison keeps
    // large feeds from wrapping an int.
    if (dots > maxLength_ - printed_.length) {
        throw PaperTooLong("kertas lebih dari " + std::to_string(maxLength_) + " titik");
    }
    printed_.length += static_cast<int>(dots);
}

int JobReader::justified(int width) const {
    switch (justification_) {
        case Justification::Centre:
            // Integer halving of the spare dots. The result is negative when the width exceeds the
            // paper, which callers clamp or reject.
            return (paper_.dotsPerLine - width) / 2;
        case Justification::Right:
            return paper_.dotsPerLine - width;
        case Justification::Left:
            break;
    }
    return 0;
}

// ESC @ drops waiting text unprinted. It leaves the printed output, the label pitch and the
// barcode cache as they are.
void JobReader::reset() {
    line_.clear();
    justification_ = Justification::Left;
    lineSpacing_ = kLineSpacing;
    barHeight_ = kDefaultBarHeight;
    moduleWidth_ = kDefaultModuleWidth;
    textPosition_ = 0;
    codePage_ = CodePage::Pc437;
}

const BarcodeBars& JobReader::bars(const Symbology& rule, std::string_view data) {
    // The cache is keyed on the rule object and the data. The returned reference stays valid until
    // a call with a different rule or data.
    if (lastRule_ != &rule || lastData_ != data) {
        lastBars_ = barcodeBars(rule, data);
        lastRule_ = &rule;
        lastData_ = std::string(data);
    }
    return lastBars_;
}

void JobReader::printBarcode(std::uint8_t m, std::string_view data) {
    const bool above = (textPosition_ & kTextAbove) != 0;
    const bool below = (textPosition_ & kTextBelow) != 0;
    // The reserved height includes one line for each human-readable text: position 3 sets both
    // bits and reserves two lines.
    const int height = barHeight_ + (above ? kLineSpacing : 0) + (below ? kLineSpacing : 0);
    const Symbology* rule = symbologyByGsK(m);
    if (rule == nullptr || !printerPrints(judgeBarcode(*rule, data).fault)) {
        // Refused, unknown or too-wide data draws nothing but still feeds the full height, as if
        // it had been printed.
        feed(height);
        return;
    }
    const BarcodeBars& barcode = bars(*rule, data);
    DrawnBars drawn = drawnBars(*rule, barcode.modules, moduleWidth_);
    if (drawn.width > paper_.dotsPerLine) {
        feed(height);
        return;
    }
    const int x = justified(drawn.width);
    const int textWidth = static_cast<int>(barcode.humanReadable.size()) * kCellWidth;
    // Centres the human-readable text on the bars. Its y is set when the text is placed.
    const PrintedText text{x + (drawn.width - textWidth) / 2, 0, barcode.humanReadable};
    const int top = printed_.length;
    if (above) {
        printed_.texts.push_back(text);
        printed_.texts.back().y = printed_.length;
        feed(kLineSpacing);
    }
    printed_.bars.push_back(
        {x, printed_.length, moduleWidth_, barHeight_, barcode.modules, std::move(drawn), top, 0});
    // The reference stays valid because only texts are appended after it, never bars.
    PrintedBars& printedBars = printed_.bars.back();
    feed(barHeight_);
    if (below) {
        printed_.texts.push_back(text);
        printed_.texts.back().y = printed_.length;
        feed(kLineSpacing);
    }
    // Along with top, marks the span from the text above to the text below.
    printedBars.bottom = printed_.length;
}

}  // namespace

PrintedPaper readJob(std::string_view bytes, int maxLength, const Paper& paper) {
    // Without label stock, GS FF feeds nothing.
    return JobReader(bytes, maxLength, paper, 0).read();
}

PrintedPaper readJob(std::string_view bytes, int maxLength, const Paper& paper, int labelPitch) {
    return JobReader(bytes, maxLength, paper, labelPitch).read();
}

}  // namespace kalvor::preview
