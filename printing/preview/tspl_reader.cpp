#include "tspl_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "definition/ascii_case.h"
#include "narrow_wide_bars.h"
#include "printing/check/bar_widths.h"
#include "printing/check/barcode_bars.h"
#include "printing/check/barcode_rules.h"
#include "text_cut.h"
#include "tspl_printer_model.h"

namespace kalvor::preview {

namespace {

// What is wrong with a line; the reader adds the line's number.
class LineFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Parameter {
    std::string text;
    bool quoted = false;
};

// A command line: its word in capitals and its parameters, split at the
// commas outside quotes, spaces outside quotes left out, quoted ones
// without their quotes ("\["]" inside them is a quote).
struct CommandLine {
    std::string word;
    std::vector<Parameter> parameters;
};

constexpr std::string_view kQuoteEscape = "\\[\"]";

CommandLine splitLine(std::string_view line) {
    CommandLine command;
    std::size_t pos = line.find_first_not_of(' ');
    const std::size_t wordEnd = std::min(line.find(' ', pos), line.size());
    command.word = upperAscii(line.substr(pos, wordEnd - pos));
    pos = wordEnd;
    if (line.find_first_not_of(' ', pos) == std::string_view::npos) {
        return command;
    }
    command.parameters.emplace_back();
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            std::string text;
            while (pos < line.size() && line[pos] != '"') {
                if (line.substr(pos, kQuoteEscape.size()) == kQuoteEscape) {
                    text += '"';
                    pos += kQuoteEscape.size();
                } else {
                    text += line[pos++];
                }
            }
            if (pos == line.size()) {
                throw LineFault("tanda petik tidak ditutup");
            }
            command.parameters.back().text += text;
            command.parameters.back().quoted = true;
        } else if (c == ',') {
            command.parameters.emplace_back();
        } else if (c != ' ') {
            command.parameters.back().text += c;
        }
        ++pos;
    }
    return command;
}

std::optional<double> decimal(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

int integer(const Parameter& parameter, std::string_view what) {
    int value = 0;
    const std::string& text = parameter.text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parameter.quoted || error != std::errc() || end != text.data() + text.size()) {
        throw LineFault(std::string(what) + " bukan angka: \"" + text + "\"");
    }
    return value;
}

int integerIn(const Parameter& parameter, std::string_view what, int lowest, int highest) {
    const int value = integer(parameter, what);
    if (value < lowest || value > highest) {
        throw LineFault(std::string(what) + " " + parameter.text + " di luar " +
                        std::to_string(lowest) + "-" + std::to_string(highest));
    }
    return value;
}

const TsplFont* fontByName(std::string_view name) {
    const auto font = std::find_if(kTsplFonts.begin(), kTsplFonts.end(),
                                   [&](const TsplFont& f) { return f.name == name; });
    return font == kTsplFonts.end() ? nullptr : &*font;
}

const TsplBarcodeType* barcodeType(std::string_view type) {
    const auto found = std::find_if(
        kTsplBarcodeTypes.begin(), kTsplBarcodeTypes.end(),
        [&](const TsplBarcodeType& t) { return equalIgnoringAsciiCase(t.type, type); });
    return found == kTsplBarcodeTypes.end() ? nullptr : &*found;
}

// Code 39 full ASCII writes these characters of the standard set as two.
std::string fullAsciiCode39(std::string_view data) {
    std::string standard;
    for (char c : data) {
        switch (c) {
            case '$':
                standard += "/D";
                break;
            case '%':
                standard += "/E";
                break;
            case '+':
                standard += "/K";
                break;
            case '/':
                standard += "/O";
                break;
            default:
                standard += c;
        }
    }
    return standard;
}

// Where a text or barcode of `width` dots starts for the alignment parameter
// of TSPL2 (0 or 1 left of x, 2 centred on x, 3 right of x).
int aligned(int x, int width, int alignment) {
    switch (alignment) {
        case 2:
            return x - width / 2;
        case 3:
            return x - width;
        default:
            return x;
    }
}

// BITMAP's line holds binary data, which may hold any byte, line ends too:
// it is read by its own length, not up to the next line end.
bool startsBitmap(std::string_view rest) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return false;
    }
    const std::string_view word = rest.substr(start, tspl::kBitmap.size() + 1);
    return word.size() == tspl::kBitmap.size() + 1 && word.back() == ' ' &&
           equalIgnoringAsciiCase(word.substr(0, tspl::kBitmap.size()), tspl::kBitmap);
}

class TsplReader {
  public:
    TsplReader(const PrinterProfile& profile, int maxRows, int maxLength)
        : profile_(profile), maxRows_(maxRows), maxLength_(maxLength) {}

    TsplJob read(std::string_view bytes) {
        int number = 1;
        for (std::size_t pos = 0; pos < bytes.size() && rows_ < maxRows_; ++number) {
            if (startsBitmap(bytes.substr(pos))) {
                pos = bitmapLine(bytes, pos, number);
                continue;
            }
            const std::size_t end = std::min(bytes.find('\n', pos), bytes.size());
            std::string_view line = bytes.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            readLine(line, number);
            pos = end + 1;
        }
        job_.stockWidth = width_;
        return std::move(job_);
    }

  private:
    void readLine(std::string_view line, int number);
    void command(const CommandLine& line);
    void size(const CommandLine& line);
    void gap(const CommandLine& line, bool mark);
    void direction(const CommandLine& line);
    void reference(const CommandLine& line);
    void shift(const CommandLine& line);
    void text(const CommandLine& line);
    void codePage(const CommandLine& line);
    void barcode(const CommandLine& line);
    void print(const CommandLine& line);
    std::size_t bitmapLine(std::string_view bytes, std::size_t pos, int number);
    void bitmap(const CommandLine& line, std::string_view data);

    int lengthDots(const Parameter& parameter, std::string_view what) const;
    std::string barcodeData(const TsplBarcodeType& type, const Symbology& rule,
                            const std::string& content) const;
    PrintedText readableText(const PrintedBars& bars, const std::string& digits,
                             int readable) const;
    const check::BarcodeBars& encodedBars(const Symbology& rule, const std::string& data);
    void addBars(PrintedBars bars, const std::optional<PrintedText>& readable);
    void printRow();
    std::vector<PrintedLabel> rowLabels(int row, int top) const;

    const PrinterProfile& profile_;
    int maxRows_;
    int maxLength_;
    TsplJob job_;
    int rows_ = 0;
    // SIZE, GAP or BLINE, REFERENCE and SHIFT, in dots; no SIZE yet while 0.
    int width_ = 0;
    int height_ = 0;
    int gap_ = 0;
    bool mark_ = false;
    int referenceX_ = 0;
    int referenceY_ = 0;
    int shiftY_ = 0;
    CodePage codePage_ = CodePage::Pc437;  // a TSPL printer's own
    // The image buffer: what the next PRINT prints, y from the label's top.
    std::vector<PrintedText> texts_;
    std::vector<PrintedBars> bars_;
    std::vector<PrintedRaster> rasters_;
    // The last picture's data and its rows: the labels of a row are alike.
    std::string lastBitmap_;
    std::shared_ptr<const std::vector<std::uint8_t>> lastBits_;
    std::string lastData_;
    const Symbology* lastRule_ = nullptr;
    check::BarcodeBars lastBars_;
};

// A line as a failure quotes it: a long one cut short.
std::string shownLine(std::string_view line) {
    constexpr std::size_t kLongest = 80;
    if (line.size() <= kLongest) {
        return std::string(line);
    }
    return std::string(line.substr(0, kLongest - 3)) + "...";
}

void TsplReader::readLine(std::string_view line, int number) {
    if (line.find_first_not_of(' ') == std::string_view::npos) {
        return;
    }
    try {
        command(splitLine(line));
    } catch (const LineFault& fault) {
        throw TsplRefused("baris " + std::to_string(number) + ": " + shownLine(line) + ": " +
                          fault.what());
    }
}

void requireCount(const CommandLine& line, std::size_t lowest, std::size_t highest) {
    const std::size_t count = line.parameters.size();
    if (count < lowest || count > highest) {
        throw LineFault(line.word + " butuh " + std::to_string(lowest) +
                        (lowest == highest ? "" : "-" + std::to_string(highest)) + " parameter");
    }
}

// BITMAP x,y,width in bytes,height,mode,data and its line end.
std::size_t TsplReader::bitmapLine(std::string_view bytes, std::size_t pos, int number) {
    constexpr int kParameters = 5;
    std::size_t dataStart = pos;
    for (int comma = 0; comma < kParameters; ++comma) {
        dataStart = bytes.find(',', comma == 0 ? pos : dataStart + 1);
        if (dataStart == std::string_view::npos) {
            break;
        }
    }
    const std::size_t lineEnd = std::min(bytes.find('\n', pos), bytes.size());
    std::string_view header = bytes.substr(pos, std::min(dataStart, lineEnd) - pos);
    if (!header.empty() && header.back() == '\r') {
        header.remove_suffix(1);
    }
    try {
        if (dataStart == std::string_view::npos || dataStart > lineEnd) {
            throw LineFault("BITMAP butuh x,y,lebar,tinggi,mode lalu datanya");
        }
        const CommandLine line = splitLine(header);
        requireCount(line, kParameters, kParameters);
        const int widthBytes = integerIn(line.parameters[2], "lebar byte", 1, 1 << 16);
        const int height = integerIn(line.parameters[3], "tinggi", 1, 1 << 16);
        const std::size_t size = static_cast<std::size_t>(widthBytes) * height;
        const std::size_t start = dataStart + 1;
        if (bytes.size() - start < size) {
            throw LineFault("data terpotong: gambar " + std::to_string(widthBytes) + " x " +
                            std::to_string(height) + " butuh " + std::to_string(size) +
                            " byte, hanya ada " + std::to_string(bytes.size() - start));
        }
        bitmap(line, bytes.substr(start, size));
        std::size_t next = start + size;
        if (bytes.substr(next, tspl::kLineEnd.size()) == tspl::kLineEnd) {
            next += tspl::kLineEnd.size();
        } else if (next < bytes.size() && bytes[next] == '\n') {
            ++next;
        }
        return next;
    } catch (const LineFault& fault) {
        throw TsplRefused("baris " + std::to_string(number) + ": " + shownLine(header) + ": " +
                          fault.what());
    }
}

// The picture's rows as the model keeps them, 1 a black dot: BITMAP's 0 is.
void TsplReader::bitmap(const CommandLine& line, std::string_view data) {
    const std::vector<Parameter>& p = line.parameters;
    const int mode = integerIn(p[4], "mode", 0, 2);
    if (mode == 2) {
        throw LineFault("mode 2 (XOR) tidak digambar (hanya 0 dan 1)");
    }
    if (!lastBits_ || lastBitmap_ != data) {
        auto bits = std::make_shared<std::vector<std::uint8_t>>(data.begin(), data.end());
        for (std::uint8_t& byte : *bits) {
            byte = static_cast<std::uint8_t>(~byte);
        }
        lastBits_ = std::move(bits);
        lastBitmap_ = std::string(data);
    }
    const int y = referenceY_ + shiftY_ + integer(p[1], "y");
    const int height = std::min(integer(p[3], "tinggi"), height_ - y);
    if (width_ == 0 || height <= 0) {
        return;
    }
    rasters_.push_back(
        {referenceX_ + integer(p[0], "x"), y, integer(p[2], "lebar byte"), height, lastBits_});
}

// Settings of the printer that change nothing the preview draws.
constexpr std::array<std::string_view, 7> kUndrawnSettings{
    "OFFSET", "SPEED", "DENSITY", "COUNTRY", "SET", "SOUND", "LIMITFEED",
};

void TsplReader::command(const CommandLine& line) {
    const std::string& word = line.word;
    if (word == "SIZE") {
        size(line);
    } else if (word == "GAP" || word == "BLINE") {
        gap(line, word == "BLINE");
    } else if (word == "DIRECTION") {
        direction(line);
    } else if (word == "REFERENCE") {
        reference(line);
    } else if (word == "SHIFT") {
        shift(line);
    } else if (word == "CLS") {
        texts_.clear();
        bars_.clear();
        rasters_.clear();
    } else if (word == "TEXT") {
        text(line);
    } else if (word == "BARCODE") {
        barcode(line);
    } else if (word == "PRINT") {
        print(line);
    } else if (word == tspl::kCodePage) {
        codePage(line);
    } else if (std::find(kUndrawnSettings.begin(), kUndrawnSettings.end(), word) ==
               kUndrawnSettings.end()) {
        throw LineFault("perintah " + word + " tidak dikenal");
    }
}

// "40mm" in millimetres, "320dot" in dots, "1.5" in inches.
int TsplReader::lengthDots(const Parameter& parameter, std::string_view what) const {
    std::string_view text = parameter.text;
    std::string unit;
    while (!text.empty() && ((text.back() >= 'a' && text.back() <= 'z') ||
                             (text.back() >= 'A' && text.back() <= 'Z'))) {
        unit.insert(unit.begin(), lowerAscii(text.back()));
        text.remove_suffix(1);
    }
    const std::optional<double> value = decimal(text);
    if (parameter.quoted || !value || *value < 0 || (unit != "" && unit != "mm" && unit != "dot")) {
        throw LineFault(std::string(what) + " bukan ukuran: \"" + parameter.text + "\"");
    }
    if (unit == "mm") {
        return profile_.dots(*value);
    }
    if (unit == "dot") {
        return static_cast<int>(std::lround(*value));
    }
    return static_cast<int>(std::lround(*value * profile_.dpi));
}

void TsplReader::size(const CommandLine& line) {
    requireCount(line, 2, 2);
    width_ = lengthDots(line.parameters[0], "lebar");
    height_ = lengthDots(line.parameters[1], "tinggi");
    if (width_ <= 0 || height_ <= 0) {
        throw LineFault("ukuran label kosong");
    }
}

void TsplReader::gap(const CommandLine& line, bool mark) {
    requireCount(line, 2, 2);
    gap_ = lengthDots(line.parameters[0], mark ? "tanda hitam" : "jarak");
    lengthDots(line.parameters[1], "geser");
    mark_ = mark;
}

void TsplReader::direction(const CommandLine& line) {
    requireCount(line, 1, 2);
    integerIn(line.parameters[0], "arah", 0, 1);
    if (line.parameters.size() == 2 && integerIn(line.parameters[1], "cermin", 0, 1) != 0) {
        throw LineFault("cetak cermin tidak digambar");
    }
}

void TsplReader::reference(const CommandLine& line) {
    requireCount(line, 2, 2);
    referenceX_ = integer(line.parameters[0], "x");
    referenceY_ = integer(line.parameters[1], "y");
}

void TsplReader::shift(const CommandLine& line) {
    requireCount(line, 1, 2);
    shiftY_ = integer(line.parameters.back(), "geser");
}

void requireQuoted(const Parameter& parameter, std::string_view what) {
    if (!parameter.quoted) {
        throw LineFault(std::string(what) + " harus di antara tanda petik");
    }
}

void requireUnrotated(const Parameter& parameter) {
    if (integer(parameter, "putaran") != 0) {
        throw LineFault("putaran " + parameter.text + " tidak digambar (hanya 0)");
    }
}

// The cell of a built-in font at the printer's resolution.
std::pair<int, int> fontCell(const TsplFont& font, int dpi) {
    return dpi >= 300 ? std::pair{font.width300, font.height300}
                      : std::pair{font.width203, font.height203};
}

// The single-byte pages the program knows by their TSPL names.
void TsplReader::codePage(const CommandLine& line) {
    requireCount(line, 1, 1);
    const std::string& name = line.parameters[0].text;
    for (const CodePageName& page : codePages()) {
        if (!page.tspl.empty() && page.tspl == name && page.upper != nullptr) {
            codePage_ = page.page;
            return;
        }
    }
    throw LineFault("halaman kode " + name + " tidak dikenal");
}

// TEXT x,y,"font",rotation,x-multiplication,y-multiplication,[alignment,]"content"
void TsplReader::text(const CommandLine& line) {
    requireCount(line, 7, 8);
    const std::vector<Parameter>& p = line.parameters;
    const TsplFont* font = fontByName(p[2].text);
    if (font == nullptr) {
        throw LineFault("huruf \"" + p[2].text + "\" tidak dikenal (hanya \"1\"-\"5\")");
    }
    requireUnrotated(p[3]);
    const int across = integerIn(p[4], "pembesaran x", 1, kTsplLargestMultiplication);
    const int down = integerIn(p[5], "pembesaran y", 1, kTsplLargestMultiplication);
    const int alignment = p.size() == 8 ? integerIn(p[6], "perataan", 0, 3) : 0;
    requireQuoted(p.back(), "isi");
    const auto [cellWidth, cellHeight] = fontCell(*font, profile_.dpi);
    PrintedText text{0,
                     referenceY_ + shiftY_ + integer(p[1], "y"),
                     p.back().text,
                     cellWidth * across,
                     cellHeight * down,
                     across,
                     down,
                     codePage_};
    const int width = static_cast<int>(text.cells.size()) * text.cellWidth;
    text.x = aligned(referenceX_ + integer(p[0], "x"), width, alignment);
    cutAcross(text, width_);
    if (!text.cells.empty() && text.y < height_) {
        texts_.push_back(std::move(text));
    }
}

// The data the bars encode: EAN and UPC with the check digit the printer
// adds, Code 39 full ASCII as its standard characters.
std::string TsplReader::barcodeData(const TsplBarcodeType& type, const Symbology& rule,
                                    const std::string& content) const {
    if (rule.checkDigit == CheckDigit::Gs1) {
        const bool digits = content.find_first_not_of(symbology_sets::kDigits) == std::string::npos;
        if (!digits || content.size() != rule.maxLength - 1) {
            throw LineFault(std::string(type.type) + " butuh " +
                            std::to_string(rule.maxLength - 1) + " angka tanpa digit cek: \"" +
                            content + "\"");
        }
        return content + check::gs1CheckDigit(content);
    }
    const check::BarcodeJudgement judgement = check::judgeBarcode(rule, content);
    if (!check::printerPrints(judgement.fault)) {
        throw LineFault(std::string(type.type) + " tidak menerima \"" + content + "\"");
    }
    return type.fullAscii ? fullAsciiCode39(content) : content;
}

// BARCODE x,y,"type",height,human readable,rotation,narrow,wide,[alignment,]"content"
void TsplReader::barcode(const CommandLine& line) {
    requireCount(line, 9, 10);
    const std::vector<Parameter>& p = line.parameters;
    const TsplBarcodeType* type = barcodeType(p[2].text);
    if (type == nullptr) {
        throw LineFault("jenis barcode \"" + p[2].text + "\" tidak digambar");
    }
    const Symbology& rule = symbology(type->symbology);
    const int height = integerIn(p[3], "tinggi", 1, 1 << 16);
    const int readable = integerIn(p[4], "teks terbaca", 0, 3);
    requireUnrotated(p[5]);
    const int narrow = integerIn(p[6], "sempit", 1, kTsplLargestMultiplication);
    const int wide = integerIn(p[7], "lebar", 1, kTsplLargestMultiplication);
    if (rule.narrowWide && wide < narrow) {
        throw LineFault("lebar " + p[7].text + " lebih kecil dari sempit " + p[6].text);
    }
    const int alignment = p.size() == 10 ? integerIn(p[8], "perataan", 0, 3) : 0;
    requireQuoted(p.back(), "isi");
    const std::string& content = p.back().text;
    const check::BarcodeBars& encoded = encodedBars(rule, barcodeData(*type, rule, content));
    check::DrawnBars drawn = rule.narrowWide ? narrowWideBars(encoded.modules, narrow, wide)
                                             : check::drawnBars(rule, encoded.modules, narrow);
    const int x = aligned(referenceX_ + integer(p[0], "x"), drawn.width, alignment);
    const int y = referenceY_ + shiftY_ + integer(p[1], "y");
    PrintedBars bars{x, y, narrow, height, encoded.modules, std::move(drawn), y, y + height};
    std::optional<PrintedText> text;
    if (readable != 0) {
        const bool computed = rule.checkDigit == CheckDigit::Gs1;
        text = readableText(bars, computed ? encoded.humanReadable : content, readable);
        bars.bottom += text->cellHeight;
    }
    addBars(std::move(bars), text);
}

// The digits under the bars: left-aligned (1), centred (2) or right-aligned
// (3) with them.
PrintedText TsplReader::readableText(const PrintedBars& bars, const std::string& digits,
                                     int readable) const {
    const auto [cellWidth, cellHeight] = fontCell(*fontByName(kTsplReadableFont), profile_.dpi);
    const int width = static_cast<int>(digits.size()) * cellWidth;
    const int x = readable == 1   ? bars.x
                  : readable == 2 ? bars.x + (bars.drawn.width - width) / 2
                                  : bars.x + bars.drawn.width - width;
    return {x, bars.y + bars.height, digits, cellWidth, cellHeight};
}

// The same code on every label: encode it once.
const check::BarcodeBars& TsplReader::encodedBars(const Symbology& rule, const std::string& data) {
    if (lastRule_ != &rule || lastData_ != data) {
        lastBars_ = check::barcodeBars(rule, data);
        lastRule_ = &rule;
        lastData_ = data;
    }
    return lastBars_;
}

// Bars beyond SIZE's width are cut off, and at the label's bottom.
void TsplReader::addBars(PrintedBars bars, const std::optional<PrintedText>& readable) {
    if (bars.y >= height_) {
        return;
    }
    bars.height = std::min(bars.height, height_ - bars.y);
    std::vector<check::BarSpan> inside;
    for (const check::BarSpan& bar : bars.drawn.bars) {
        const int from = std::max(bars.x + bar.x, 0);
        const int to = std::min(bars.x + bar.x + bar.width, width_);
        if (from < to) {
            inside.push_back({from - bars.x, to - from});
        }
    }
    bars.drawn.bars = std::move(inside);
    bars_.push_back(std::move(bars));
    if (readable) {
        PrintedText text = *readable;
        cutAcross(text, width_);
        if (!text.cells.empty() && text.y < height_) {
            texts_.push_back(std::move(text));
        }
    }
}

// PRINT m[,n]: m sets of n copies each; without counters every one is alike.
void TsplReader::print(const CommandLine& line) {
    requireCount(line, 1, 2);
    const int sets = integerIn(line.parameters[0], "jumlah set", 1, 999999999);
    const int copies =
        line.parameters.size() == 2 ? integerIn(line.parameters[1], "salinan", 1, 999999999) : 1;
    if (width_ == 0) {
        throw LineFault("PRINT sebelum SIZE");
    }
    for (long long row = 0; row < static_cast<long long>(sets) * copies && rows_ < maxRows_;
         ++row) {
        printRow();
    }
}

std::vector<PrintedLabel> TsplReader::rowLabels(int row, int top) const {
    const LabelStock& stock = profile_.stock;
    if (!stock.isLabels()) {
        return {{row, 0, 0, top, width_, height_}};
    }
    std::vector<PrintedLabel> labels;
    const int width = profile_.dots(stock.widthMm);
    for (int column = 0; column < stock.across; ++column) {
        const int x =
            profile_.dots(stock.leftOffsetMm + column * (stock.widthMm + stock.columnGapMm));
        labels.push_back({row, column, x, top, width, height_});
    }
    return labels;
}

template <typename Item>
void appendRow(std::vector<Item>& printed, std::vector<Item> row, int top) {
    std::stable_sort(row.begin(), row.end(),
                     [](const Item& a, const Item& b) { return a.y < b.y; });
    for (Item& item : row) {
        item.y += top;
        printed.push_back(std::move(item));
    }
}

void TsplReader::printRow() {
    const int pitch = height_ + gap_;
    if (static_cast<long long>(rows_ + 1) * pitch > maxLength_) {
        throw PaperTooLong("label lebih dari " + std::to_string(maxLength_) + " titik");
    }
    PrintedPaper& printed = job_.printed;
    const int top = rows_ * pitch;
    for (PrintedLabel& label : rowLabels(rows_, top)) {
        printed.labels.push_back(label);
    }
    std::vector<PrintedBars> bars = bars_;
    for (PrintedBars& b : bars) {
        b.top += top;
        b.bottom += top;
        printed.tallestBars = std::max(printed.tallestBars, b.height);
    }
    for (const PrintedText& t : texts_) {
        printed.tallestText = std::max(printed.tallestText, t.cellHeight);
    }
    for (const PrintedRaster& r : rasters_) {
        printed.tallestRaster = std::max(printed.tallestRaster, r.height);
    }
    appendRow(printed.bars, std::move(bars), top);
    appendRow(printed.rasters, rasters_, top);
    appendRow(printed.texts, texts_, top);
    printed.length = top + pitch;
    printed.dieCut = gap_ > 0 && !mark_;
    ++rows_;
}

}  // namespace

TsplJob readTsplJob(std::string_view bytes, const PrinterProfile& profile, int maxRows,
                    int maxLength) {
    return TsplReader(profile, maxRows, maxLength).read(bytes);
}

}  // namespace kalvor::preview
