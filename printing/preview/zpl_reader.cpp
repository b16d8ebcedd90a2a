#include "zpl_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "definition/ascii_case.h"
#include "narrow_wide_bars.h"
#include "printing/check/bar_widths.h"
#include "printing/check/barcode_bars.h"
#include "printing/check/barcode_rules.h"
#include "printing/languages/zpl_labels.h"
#include "printing/profile/code_page.h"
#include "printing/zpl.h"
#include "text_cut.h"

namespace kalvor::preview {

namespace {

// What is wrong with a command; the reader adds the command's text.
class CommandFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One command: its name in capitals ("^FO", "^A0") and what follows it up
// to the next caret or tilde, line ends left out.
struct Command {
    std::string name;
    std::string rest;
};

std::vector<std::string> splitParameters(std::string_view rest) {
    std::vector<std::string> parameters(1);
    for (char c : rest) {
        if (c == ',') {
            parameters.emplace_back();
        } else {
            parameters.back() += c;
        }
    }
    return parameters;
}

// Parameter `i`, empty when it was left out.
std::string_view parameter(const std::vector<std::string>& parameters, std::size_t i) {
    return i < parameters.size() ? std::string_view(parameters[i]) : std::string_view();
}

int integerIn(std::string_view text, std::string_view what, int lowest, int highest,
              int otherwise) {
    if (text.empty()) {
        return otherwise;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw CommandFault(std::string(what) + " bukan angka: \"" + std::string(text) + "\"");
    }
    if (value < lowest || value > highest) {
        throw CommandFault(std::string(what) + " " + std::string(text) + " di luar " +
                           std::to_string(lowest) + "-" + std::to_string(highest));
    }
    return value;
}

// Y or N; `otherwise` when left out.
bool yesOrNo(std::string_view text, std::string_view what, bool otherwise) {
    if (text.empty()) {
        return otherwise;
    }
    const char answer = text.size() == 1 ? upperAscii(text[0]) : '\0';
    if (answer == zpl::kYes || answer == zpl::kNo) {
        return answer == zpl::kYes;
    }
    throw CommandFault(std::string(what) + " harus Y atau N: \"" + std::string(text) + "\"");
}

void requireNormal(std::string_view orientation) {
    if (!orientation.empty() && upperAscii(orientation) != std::string(1, zpl::kNormal)) {
        throw CommandFault("putaran " + std::string(orientation) + " tidak digambar (hanya N)");
    }
}

// ^BY's ratio, "2.5", in tenths.
int ratioTenths(std::string_view text, int otherwise) {
    if (text.empty()) {
        return otherwise;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 2.0) ||
        !(value <= 3.0)) {
        throw CommandFault("rasio \"" + std::string(text) + "\" di luar 2.0-3.0");
    }
    return static_cast<int>(std::lround(value * 10));
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char upper = upperAscii(c);
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
}

// ^FD's data with ^FH's escapes, `escape` and two hex digits, as bytes.
std::string unescaped(std::string_view data, char escape) {
    std::string bytes;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] != escape) {
            bytes += data[i];
            continue;
        }
        const int high = i + 1 < data.size() ? hexValue(data[i + 1]) : -1;
        const int low = i + 2 < data.size() ? hexValue(data[i + 2]) : -1;
        if (high < 0 || low < 0) {
            throw CommandFault("^FH: \"" + std::string(data.substr(i, 3)) + "\" bukan kode hex");
        }
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

// A ^FB block's text split at its line breaks, "\&", with "\\" read as
// one backslash.
std::vector<std::string> hardLines(std::string_view cells) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const char next = i + 1 < cells.size() ? cells[i + 1] : '\0';
        if (cells[i] == zpl::kBlockEscape && next == '&') {
            lines.emplace_back();
            ++i;
            continue;
        }
        lines.back() += cells[i];
        i += cells[i] == zpl::kBlockEscape && next == zpl::kBlockEscape ? 1 : 0;
    }
    return lines;
}

// A ^FB block's lines: broken at "\&" and, for lines wider than the block,
// at the last space that fits; at most `lines` of them (the printer prints
// the rest over the last).
std::vector<std::string> blockLines(const std::string& cells, int cellWidth, int width, int lines) {
    std::vector<std::string> broken;
    const std::size_t fit = static_cast<std::size_t>(std::max(1, width / std::max(cellWidth, 1)));
    for (std::string_view line : hardLines(cells)) {
        while (static_cast<int>(broken.size()) < lines) {
            if (line.size() <= fit || static_cast<int>(broken.size()) + 1 == lines) {
                broken.emplace_back(line);
                break;
            }
            const std::size_t space = line.substr(0, fit + 1).rfind(' ');
            const std::size_t cut = space == std::string_view::npos || space == 0 ? fit : space;
            broken.emplace_back(line.substr(0, cut));
            line = line.substr(cut + (space == cut ? 1 : 0));
        }
    }
    return broken;
}

// A field's font: ^A0's cell at its height and width.
struct FieldFont {
    int cellWidth = 0;
    int cellHeight = 0;
};

struct FieldBlock {
    int width = 0;
    int lines = 1;
    int spacing = 0;
    char justification = 'L';
};

struct BarcodeField {
    const Symbology* rule = nullptr;
    int height = 0;
    bool readable = true;
    bool checkDigitPrinted = true;  // ^BU's last parameter
    char start = 'A';
    char stop = 'A';
};

// What the fields so far in a format have set.
struct Field {
    bool open = false;
    int x = 0;
    int y = 0;
    std::optional<FieldFont> font;
    std::optional<FieldBlock> block;
    std::optional<BarcodeField> barcode;
    std::optional<char> hexEscape;
    std::optional<std::string> data;
};

// ^BY's defaults, as a printer starts: module 2, ratio 3.0, height 10.
struct BarDefaults {
    int module = 2;
    int ratioTenths = 30;
    int height = 10;
};

class ZplReader {
  public:
    ZplReader(const PrinterProfile& profile, int maxRows, int maxLength)
        : profile_(profile), maxRows_(maxRows), maxLength_(maxLength) {}

    ZplJob read(std::string_view bytes);

  private:
    void command(const Command& command);
    void startFormat();
    void endFormat();
    void setting(const Command& command);
    void fieldOrigin(const std::vector<std::string>& p);
    void font(const Command& command, const std::vector<std::string>& p);
    void block(const std::vector<std::string>& p);
    void barDefaults(const std::vector<std::string>& p);
    void characterSet(int set);
    void barcode(const Command& command, const Symbology& rule, const std::vector<std::string>& p);
    void endField();
    void addText(const std::string& bytes);
    void addBars(const std::string& bytes);
    void addReadable(const PrintedBars& bars, const std::string& digits, int height);
    void printRow();
    std::vector<PrintedLabel> rowLabels(int row, int top, int height) const;
    int imageWidth() const;

    const PrinterProfile& profile_;
    int maxRows_;
    int maxLength_;
    ZplJob job_;
    int rows_ = 0;
    // Kept from format to format, as the printer keeps them.
    std::optional<int> width_;
    std::optional<int> length_;
    int homeX_ = 0;
    int homeY_ = 0;
    char media_ = 0;  // ^MN's; the stock's (zplMedia) while 0
    // ^CI's: UTF-8, drawn in the printer font's PC437 cells, or a page of
    // the code page table; 0, the printer's own, is drawn as PC437.
    bool utf8_ = false;
    CodePage page_ = CodePage::Pc437;
    BarDefaults bars_;
    // The format being read.
    bool inFormat_ = false;
    int quantity_ = 1;
    Field field_;
    std::vector<PrintedText> texts_;
    std::vector<PrintedBars> printedBars_;
};

// A command as a failure quotes it: a long one cut short.
std::string shown(const Command& command) {
    constexpr std::size_t kLongest = 60;
    std::string text = command.name + command.rest;
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest - 3) + "...";
    }
    return text;
}

ZplJob ZplReader::read(std::string_view bytes) {
    std::size_t pos = bytes.find_first_of(zpl::kPrefixes);
    for (std::size_t space = 0; space < std::min(pos, bytes.size()); ++space) {
        const char c = bytes[space];
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') {
            throw ZplRefused("\"" + std::string(bytes.substr(0, std::min<std::size_t>(pos, 20))) +
                             "\": bukan perintah ZPL");
        }
    }
    while (pos < bytes.size() && rows_ < maxRows_) {
        const std::size_t next = bytes.find_first_of(zpl::kPrefixes, pos + 1);
        const std::string_view text = bytes.substr(pos, std::min(next, bytes.size()) - pos);
        Command parsed;
        // A prefix and two letters; ^A's second is its font.
        const std::size_t nameLength = std::min<std::size_t>(text.size(), 3);
        parsed.name = upperAscii(text.substr(0, nameLength));
        for (char c : text.substr(nameLength)) {
            if (c != '\r' && c != '\n') {
                parsed.rest += c;
            }
        }
        try {
            command(parsed);
        } catch (const CommandFault& fault) {
            throw ZplRefused(shown(parsed) + ": " + fault.what());
        }
        pos = next;
    }
    if (inFormat_ && rows_ < maxRows_) {
        throw ZplRefused("format tanpa ^XZ");
    }
    job_.stockWidth = imageWidth();
    return std::move(job_);
}

int ZplReader::imageWidth() const {
    return width_.value_or(profile_.dots(profile_.stock.fullWidthMm()));
}

void ZplReader::command(const Command& command) {
    const std::string& name = command.name;
    if (name.size() < 3 || name[0] == zpl::kTilde) {
        throw CommandFault("perintah " + name + " tidak digambar");
    }
    const bool bare =
        name == zpl::kStartFormat || name == zpl::kEndFormat || name == zpl::kFieldSeparator;
    if (bare && command.rest.find_first_not_of(" \t") != std::string::npos) {
        throw CommandFault(name + " tidak berparameter");
    }
    if (name == zpl::kStartFormat) {
        startFormat();
        return;
    }
    if (!inFormat_) {
        throw CommandFault(name + " di luar format ^XA...^XZ");
    }
    const std::vector<std::string> p = splitParameters(command.rest);
    if (name == zpl::kEndFormat) {
        endFormat();
    } else if (name == "^FX") {
        // a comment
    } else if (name == zpl::kFieldOrigin) {
        fieldOrigin(p);
    } else if (name.substr(0, 2) == zpl::kFont) {
        font(command, p);
    } else if (name == zpl::kFieldBlock) {
        block(p);
    } else if (name == zpl::kBarDefaults) {
        barDefaults(p);
    } else if (name == zpl::kFieldHex) {
        field_.open = true;
        field_.hexEscape = command.rest.empty() ? zpl::kHexEscape : command.rest[0];
    } else if (name == zpl::kFieldData) {
        field_.open = true;
        field_.data = command.rest;
    } else if (name == zpl::kFieldSeparator) {
        endField();
    } else if (const auto rule =
                   std::find_if(kSymbologies.begin(), kSymbologies.end(),
                                [&](const Symbology& s) { return s.zplCommand == name; });
               rule != kSymbologies.end()) {
        barcode(command, *rule, p);
    } else {
        setting(command);
    }
}

void ZplReader::startFormat() {
    if (inFormat_) {
        throw CommandFault("^XA di dalam format");
    }
    inFormat_ = true;
    quantity_ = 1;
    field_ = {};
    texts_.clear();
    printedBars_.clear();
}

void ZplReader::endFormat() {
    if (field_.open) {
        throw CommandFault("medan tanpa ^FS");
    }
    inFormat_ = false;
    for (int row = 0; row < quantity_ && rows_ < maxRows_; ++row) {
        printRow();
    }
}

constexpr int kLargest = 32000;  // the largest of ^PW, ^LL and ^FO's positions

void ZplReader::setting(const Command& command) {
    const std::string& name = command.name;
    const std::vector<std::string> p = splitParameters(command.rest);
    if (name == zpl::kPrintWidth) {
        width_ = integerIn(parameter(p, 0), "lebar", 2, kLargest, imageWidth());
    } else if (name == zpl::kLabelLength) {
        length_ = integerIn(parameter(p, 0), "panjang", 1, kLargest, 1);
    } else if (name == zpl::kLabelHome) {
        homeX_ = integerIn(parameter(p, 0), "x", 0, kLargest, 0);
        homeY_ = integerIn(parameter(p, 1), "y", 0, kLargest, 0);
    } else if (name == zpl::kMediaTracking) {
        const std::string media = upperAscii(parameter(p, 0));
        if (media.size() != 1 || std::string_view("NYWM").find(media[0]) == std::string::npos) {
            throw CommandFault("media \"" + media + "\" tidak dikenal (N, Y, W atau M)");
        }
        media_ = media[0] == 'W' ? zpl::kWeb : media[0];
    } else if (name == zpl::kCharacterSet) {
        characterSet(integerIn(parameter(p, 0), "set karakter", 0, 36, 0));
    } else if (name == zpl::kQuantity) {
        quantity_ = integerIn(parameter(p, 0), "jumlah", 1, 99999999, 1);
    } else {
        throw CommandFault("perintah " + name + " tidak digambar");
    }
}

void ZplReader::fieldOrigin(const std::vector<std::string>& p) {
    field_.open = true;
    field_.x = integerIn(parameter(p, 0), "x", 0, kLargest, 0);
    field_.y = integerIn(parameter(p, 1), "y", 0, kLargest, 0);
}

// ^A0o,h,w: the scalable font; one size left out is the other.
void ZplReader::font(const Command& command, const std::vector<std::string>& p) {
    if (command.name != std::string(zpl::kFont) + std::string(zpl::kScalableFont)) {
        throw CommandFault("huruf " + command.name.substr(2) + " tidak digambar (hanya ^A0)");
    }
    const std::string_view first = parameter(p, 0);
    requireNormal(first.substr(0, 1));
    const std::string_view heightText = parameter(p, 1);
    const std::string_view widthText = parameter(p, 2);
    if (heightText.empty() && widthText.empty()) {
        throw CommandFault("^A0 tanpa ukuran");
    }
    const int height =
        integerIn(heightText.empty() ? widthText : heightText, "tinggi", 10, kLargest, 0);
    const int width =
        integerIn(widthText.empty() ? heightText : widthText, "lebar", 10, kLargest, 0);
    field_.open = true;
    field_.font = FieldFont{std::max(1, zpl::cellWidthOf(width)), height};
}

// ^FBw,l,s,j,h
void ZplReader::block(const std::vector<std::string>& p) {
    FieldBlock block;
    block.width = integerIn(parameter(p, 0), "lebar blok", 0, kLargest, 0);
    block.lines = integerIn(parameter(p, 1), "baris", 1, 9999, 1);
    block.spacing = integerIn(parameter(p, 2), "jarak baris", -9999, 9999, 0);
    const std::string justification = upperAscii(parameter(p, 3));
    if (justification.size() > 1 ||
        (justification.size() == 1 &&
         std::string_view("LCRJ").find(justification[0]) == std::string_view::npos)) {
        throw CommandFault("perataan \"" + justification + "\" tidak dikenal (L, C, R atau J)");
    }
    block.justification = justification.empty() ? 'L' : justification[0];
    integerIn(parameter(p, 4), "indentasi", 0, 9999, 0);
    field_.open = true;
    field_.block = block;
}

// UTF-8 is drawn in PC437's cells: page_ stays PC437.
void ZplReader::characterSet(int set) {
    utf8_ = set == codePageName(CodePage::Utf8).zpl;
    page_ = CodePage::Pc437;
    if (set == 0 || utf8_) {
        return;
    }
    for (const CodePageName& page : codePages()) {
        if (page.zpl == set && page.upper != nullptr) {
            page_ = page.page;
            return;
        }
    }
    throw CommandFault("set karakter " + std::to_string(set) + " tidak digambar");
}

// ^BYw,r,h: kept for every barcode after it.
void ZplReader::barDefaults(const std::vector<std::string>& p) {
    bars_.module = integerIn(parameter(p, 0), "lebar modul", 1, 10, bars_.module);
    bars_.ratioTenths = ratioTenths(parameter(p, 1), bars_.ratioTenths);
    bars_.height = integerIn(parameter(p, 2), "tinggi", 1, kLargest, bars_.height);
}

// ^BEo,h,f,g  ^B8o,h,f,g  ^BUo,h,f,g,e  ^B3o,e,h,f,g  ^BKo,e,h,f,g,k,l
void ZplReader::barcode(const Command& command, const Symbology& rule,
                        const std::vector<std::string>& p) {
    requireNormal(parameter(p, 0));
    std::size_t next = 1;
    if (rule.narrowWide && yesOrNo(parameter(p, next++), "digit cek", false)) {
        throw CommandFault("digit cek printer tidak digambar");
    }
    BarcodeField barcode;
    barcode.rule = &rule;
    barcode.height = integerIn(parameter(p, next++), "tinggi", 1, kLargest, bars_.height);
    barcode.readable = yesOrNo(parameter(p, next++), "baris terbaca", true);
    if (yesOrNo(parameter(p, next++), "baris di atas", false)) {
        throw CommandFault("baris terbaca di atas barcode tidak digambar");
    }
    if (rule.id == SymbologyId::UpcA) {
        barcode.checkDigitPrinted = yesOrNo(parameter(p, next++), "digit cek terbaca", true);
    }
    if (!rule.startStop.empty()) {
        for (char* letter : {&barcode.start, &barcode.stop}) {
            const std::string text = upperAscii(parameter(p, next++));
            if (text.size() > 1 ||
                (text.size() == 1 && rule.startStop.find(text[0]) == std::string_view::npos)) {
                throw CommandFault("huruf awal/akhir \"" + text + "\" bukan A-D");
            }
            *letter = text.empty() ? zpl::kCodabarDefault : text[0];
        }
    }
    if (p.size() > next) {
        throw CommandFault(command.name + " butuh paling banyak " + std::to_string(next) +
                           " parameter");
    }
    field_.open = true;
    field_.barcode = barcode;
}

void ZplReader::endField() {
    if (!field_.data) {
        field_ = {};
        return;
    }
    const std::string bytes =
        field_.hexEscape ? unescaped(*field_.data, *field_.hexEscape) : *field_.data;
    if (field_.barcode) {
        addBars(bytes);
    } else if (field_.font) {
        addText(bytes);
    } else {
        throw CommandFault("medan tanpa ^A0 atau perintah barcode");
    }
    field_ = {};
}

void ZplReader::addText(const std::string& bytes) {
    const FieldFont& font = *field_.font;
    // Each UTF-8 character a cell, in a page the printer font draws.
    const std::string cells = utf8_ ? encodedText(bytes, CodePage::Pc437).bytes : bytes;
    const int x = homeX_ + field_.x;
    int y = homeY_ + field_.y;
    if (!field_.block) {
        PrintedText text{x, y, cells, font.cellWidth, font.cellHeight, 1, 1, page_};
        cutAcross(text, imageWidth());
        if (!text.cells.empty()) {
            texts_.push_back(std::move(text));
        }
        return;
    }
    const FieldBlock& block = *field_.block;
    for (const std::string& line : blockLines(cells, font.cellWidth, block.width, block.lines)) {
        const int width = static_cast<int>(line.size()) * font.cellWidth;
        const int free = std::max(0, block.width - width);
        const int shift = block.justification == 'C'   ? free / 2
                          : block.justification == 'R' ? free
                                                       : 0;
        PrintedText text{x + shift, y, line, font.cellWidth, font.cellHeight, 1, 1, page_};
        cutAcross(text, imageWidth());
        if (!text.cells.empty()) {
            texts_.push_back(std::move(text));
        }
        y += font.cellHeight + block.spacing;
    }
}

// The data the bars encode, EAN and UPC with the check digit the printer
// computes; Codabar between its start and stop letters.
std::string encodedData(const BarcodeField& field, const std::string& data) {
    const Symbology& rule = *field.rule;
    if (rule.checkDigit == CheckDigit::Gs1) {
        const bool digits = data.find_first_not_of(symbology_sets::kDigits) == std::string::npos;
        if (!digits || data.size() != rule.maxLength - 1) {
            throw CommandFault(std::string(rule.zplCommand) + " butuh " +
                               std::to_string(rule.maxLength - 1) + " angka tanpa digit cek: \"" +
                               data + "\"");
        }
        return data + check::gs1CheckDigit(data);
    }
    const std::string full = rule.startStop.empty() ? data : field.start + data + field.stop;
    if (!check::printerPrints(check::judgeBarcode(rule, full).fault)) {
        throw CommandFault(std::string(rule.zplCommand) + " tidak menerima \"" + data + "\"");
    }
    return full;
}

void ZplReader::addBars(const std::string& bytes) {
    const BarcodeField& field = *field_.barcode;
    const Symbology& rule = *field.rule;
    const std::string data = encodedData(field, bytes);
    const check::BarcodeBars encoded = check::barcodeBars(rule, data);
    const int narrow = bars_.module;
    check::DrawnBars drawn =
        rule.narrowWide ? narrowWideBars(encoded.modules, narrow, narrow * bars_.ratioTenths / 10)
                        : check::drawnBars(rule, encoded.modules, narrow);
    const int x = homeX_ + field_.x;
    const int y = homeY_ + field_.y;
    PrintedBars bars{
        x, y, narrow, field.height, encoded.modules, std::move(drawn), y, y + field.height};
    const int width = imageWidth();
    std::vector<check::BarSpan> inside;
    for (const check::BarSpan& bar : bars.drawn.bars) {
        const int from = std::max(bars.x + bar.x, 0);
        const int to = std::min(bars.x + bar.x + bar.width, width);
        if (from < to) {
            inside.push_back({from - bars.x, to - from});
        }
    }
    bars.drawn.bars = std::move(inside);
    if (field.readable) {
        // Zebra prints Code 39's start and stop '*' in the line too.
        std::string digits = rule.checkDigit == CheckDigit::Gs1 ? encoded.humanReadable
                             : rule.id == SymbologyId::Code39   ? "*" + bytes + "*"
                                                                : bytes;
        if (!field.checkDigitPrinted && !digits.empty()) {
            digits.pop_back();
        }
        const int height =
            zpl::readableHeight(rule.checkDigit == CheckDigit::Gs1, narrow, profile_.dpi);
        bars.bottom += height;
        addReadable(bars, digits, height);
    }
    printedBars_.push_back(std::move(bars));
}

// The interpretation line, centred under the bars, in `height` dots: the
// readable font grown to it, as the printer grows it with the module.
void ZplReader::addReadable(const PrintedBars& bars, const std::string& digits, int height) {
    const LabelFont& font = zpl::kReadableFont;
    const int cellWidth = font.width(profile_.dpi) * height / font.height(profile_.dpi);
    const int cellHeight = height;
    const int width = static_cast<int>(digits.size()) * cellWidth;
    PrintedText text{bars.x + (bars.drawn.width - width) / 2, bars.y + bars.height, digits,
                     cellWidth, cellHeight};
    cutAcross(text, imageWidth());
    if (!text.cells.empty()) {
        texts_.push_back(std::move(text));
    }
}

std::vector<PrintedLabel> ZplReader::rowLabels(int row, int top, int height) const {
    const LabelStock& stock = profile_.stock;
    if (!stock.isLabels()) {
        return {{row, 0, 0, top, imageWidth(), height}};
    }
    std::vector<PrintedLabel> labels;
    const int width = profile_.dots(stock.widthMm);
    for (int column = 0; column < stock.across; ++column) {
        const int x =
            profile_.dots(stock.leftOffsetMm + column * (stock.widthMm + stock.columnGapMm));
        labels.push_back({row, column, x, top, width, height});
    }
    return labels;
}

template <typename Item>
void appendRow(std::vector<Item>& printed, std::vector<Item> row, int top, int height) {
    std::stable_sort(row.begin(), row.end(),
                     [](const Item& a, const Item& b) { return a.y < b.y; });
    for (Item& item : row) {
        if (item.y >= height) {
            continue;
        }
        item.y += top;
        printed.push_back(std::move(item));
    }
}

void ZplReader::printRow() {
    const LabelStock& stock = profile_.stock;
    // Without an ^MN of the job's, what the printer was set up to find: the
    // profile's stock.
    const char media = media_ != 0 ? media_ : zplMedia(stock.kind);
    int lowest = 1;
    for (const PrintedText& text : texts_) {
        lowest = std::max(lowest, text.y + text.cellHeight);
    }
    for (const PrintedBars& bars : printedBars_) {
        lowest = std::max(lowest, bars.bottom);
    }
    const int height = length_.value_or(stock.isLabels() ? profile_.dots(stock.heightMm) : lowest);
    const int gap = media == zpl::kContinuous ? 0 : profile_.dots(stock.gapMm);
    const int pitch = height + gap;
    PrintedPaper& printed = job_.printed;
    const int top = printed.length;
    if (static_cast<long long>(top) + pitch > maxLength_) {
        throw PaperTooLong("label lebih dari " + std::to_string(maxLength_) + " titik");
    }
    for (PrintedLabel& label : rowLabels(rows_, top, height)) {
        printed.labels.push_back(label);
    }
    std::vector<PrintedBars> bars = printedBars_;
    for (PrintedBars& b : bars) {
        b.height = std::clamp(height - b.y, 0, b.height);
        b.top += top;
        b.bottom += top;
        printed.tallestBars = std::max(printed.tallestBars, b.height);
    }
    for (const PrintedText& t : texts_) {
        printed.tallestText = std::max(printed.tallestText, t.cellHeight);
    }
    appendRow(printed.bars, std::move(bars), top, height);
    appendRow(printed.texts, texts_, top, height);
    printed.length = top + pitch;
    printed.dieCut = media == zpl::kWeb;
    ++rows_;
}

}  // namespace

ZplJob readZplJob(std::string_view bytes, const PrinterProfile& profile, int maxRows,
                  int maxLength) {
    return ZplReader(profile, maxRows, maxLength).read(bytes);
}

}  // namespace kalvor::preview
