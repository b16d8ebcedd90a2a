#include "definition_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <istream>
#include <sstream>
#include <stdexcept>

#include "control_characters.h"
#include "field_table.h"
#include "regular_file.h"
#include "symbology.h"

namespace kalvor {

namespace {

enum class LineKind {
    Marker,          // a section marker: written as it is, ignored when read
    Text,            // the text of an edit field
    Symbology,       // a symbology drop-down, selected only by its exact entry
    FixedSymbology,  // a drop-down of one entry, selected whatever the line says
    Alignment,       // the two alignment commands
};

struct LineSpec {
    LineKind kind;
    std::string_view name;         // the field, or the marker's text
    std::string_view codeField{};  // for a symbology line: the code field it governs
};

using enum LineKind;

// Line n of a file is kLines[n - 1].
constexpr std::array<LineSpec, kDefinitionLineCount> kLines{{
    {Marker, "ULANG"},
    {Symbology, field::cbxtipe, field::edkode},
    {Text, field::edkode},
    {Text, field::edtinggi},
    {Text, field::edjml},
    {Text, field::edSpasi},
    {Text, field::edJudulUlang},
    {Marker, "URUT"},
    {FixedSymbology, field::cbxtipeUrut, field::edkodeUrut},
    {Text, field::edkodeUrut},
    {Text, field::edtinggiUrut},
    {Text, field::edjmlUrut},
    {Text, field::edSpasiUrut},
    {Text, field::edJudulUrut},
    {Text, field::edLebar},
    {Text, field::edLebarUrut},
    {Text, field::edJudulUlang2},
    {Text, field::edJudulUrut2},
    {Text, field::edCatatanUlang1},
    {Text, field::edCatatanUlang2},
    {Text, field::edCatatanUrut1},
    {Text, field::edCatatanUrut2},
    {Alignment, {}},
    {Text, field::edCatatanUlang3},
    {Text, field::edCatatanUrut3},
}};

constexpr std::array<std::string_view, kDefinitionLineCount> kDefaultLines{
    "ULANG",
    "EAN 13",
    "8995232700427",
    "41",
    "5",
    "1",
    "TOLVAN SOFTWARE",
    "URUT",
    "Code 39",
    "100010",
    "41",
    "5",
    "1",
    "TOLVAN SOFTWARE",
    "0",
    "0",
    "",
    "",
    "",
    "",
    "",
    "",
    "1",
    "",
    "",
};

// The line of the alignment choice whose command `on` is checked.
struct AlignmentChoice {
    std::string_view line;
    std::string_view on;
    std::string_view off;
};

// In the order the writer looks at them: left wins when both are checked.
constexpr std::array kAlignments{
    AlignmentChoice{"1", menu::MenuRataKiri, menu::MenuRataTengah},
    AlignmentChoice{"2", menu::MenuRataTengah, menu::MenuRataKiri},
};

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfFileByte = '\x1A';

// What of a line is kept while it is read: the rest is read and dropped.
struct LineKeep {
    std::size_t bytes = 0;
    bool dropControls = false;  // see appendUnlessControl
};

// A text field takes at most its limit in characters, of at most four bytes
// each (and a few more decide how the last one is counted), after its control
// characters are dropped. Any other line is compared whole with entries far
// shorter than kOtherLineKept, which a longer line fails however it is cut.
constexpr std::size_t kOtherLineKept = 256;

// Splits a stream into lines the way the files are read: CR LF, LF or a lone
// CR ends a line, and a byte 1A or kDefinitionReadLimit ends the file.
class LineReader {
  public:
    explicit LineReader(std::istream& in) : in_(in) {}

    std::string next(const LineKeep& keep) {
        std::string line;
        while (!ended_) {
            const int c = get();
            if (c == kEof || c == kEndOfFileByte) {
                ended_ = true;
            } else if (c == '\n') {
                break;
            } else if (c == '\r') {
                if (peek() == '\n') {
                    get();
                }
                break;
            } else if (line.size() < keep.bytes) {
                append(line, static_cast<char>(c), keep);
            }
        }
        return line;
    }

    bool atEnd() {
        if (!ended_) {
            const int c = peek();
            ended_ = c == kEof || c == kEndOfFileByte;
        }
        return ended_;
    }

  private:
    static constexpr int kEof = std::istream::traits_type::eof();

    static void append(std::string& line, char byte, const LineKeep& keep) {
        if (keep.dropControls) {
            appendUnlessControl(line, byte);
        } else {
            line.push_back(byte);
        }
    }

    int get() {
        if (read_ == kDefinitionReadLimit) {
            return kEof;
        }
        const int c = checked(in_.get());
        read_ += c == kEof ? 0 : 1;
        return c;
    }
    int peek() { return read_ == kDefinitionReadLimit ? kEof : checked(in_.peek()); }

    int checked(int c) const {
        if (in_.bad()) {
            throw std::ios_base::failure("Reading the definition file failed");
        }
        return c;
    }

    std::istream& in_;
    std::size_t read_ = 0;
    bool ended_ = false;
};

void selectSymbology(LabelFields& fields, const LineSpec& spec, std::string_view name) {
    fields.setText(spec.name, name);
    // Loading runs no input rule, yet a Code 39 code saved longer than 13
    // characters must come back whole: widen the code field as choosing Code 39
    // by hand does, before the code line is read.
    const auto& code39 = symbology(SymbologyId::Code39);
    if (name == code39.name) {
        fields.setMaxLength(spec.codeField, code39.codeLimit);
    }
}

void selectAlignment(LabelFields& fields, std::string_view line) {
    const auto found = std::find_if(kAlignments.begin(), kAlignments.end(),
                                    [line](const AlignmentChoice& a) { return a.line == line; });
    if (found != kAlignments.end()) {
        fields.setChecked(found->on, true);
        fields.setChecked(found->off, false);
    }
}

void applyLine(const LineSpec& spec, std::string_view line, LabelFields& fields) {
    switch (spec.kind) {
        case Marker:
            break;
        case Text:
            fields.setText(spec.name, line);
            break;
        case Symbology:
            selectSymbology(fields, spec, line);
            break;
        case FixedSymbology:
            selectSymbology(fields, spec, choiceEntries(spec.name).front());
            break;
        case Alignment:
            selectAlignment(fields, line);
            break;
    }
}

std::string alignmentLine(const LabelFields& fields) {
    const auto found =
        std::find_if(kAlignments.begin(), kAlignments.end(),
                     [&fields](const AlignmentChoice& a) { return fields.checked(a.on); });
    return found == kAlignments.end() ? std::string() : std::string(found->line);
}

std::string lineText(const LineSpec& spec, const LabelFields& fields) {
    switch (spec.kind) {
        case Marker:
            return std::string(spec.name);
        case Alignment:
            return alignmentLine(fields);
        default:
            return fields.text(spec.name);
    }
}

void appendLine(std::string& bytes, std::string_view name, std::string_view text) {
    if (text.find_first_of("\r\n\x1A") != std::string_view::npos) {
        throw std::invalid_argument("The text of " + std::string(name) +
                                    " holds a line break and cannot be saved.");
    }
    bytes.append(text).append(kLineEnd);
}

}  // namespace

LineKeep keepFor(const LineSpec& spec, const LabelFields& fields) {
    // A file is outside input bound for the printer: its text lines lose their
    // control characters.
    if (spec.kind == Text) {
        return {4 * fields.maxLength(spec.name) + 4, true};
    }
    return {kOtherLineKept, false};
}

std::size_t readDefinition(std::istream& in, LabelFields& fields) {
    LineReader reader(in);
    // Eight bits wide, as the format has always counted: line 258 is line 2 again.
    std::uint8_t number = 0;
    std::size_t lines = 0;
    do {
        ++number;
        ++lines;
        if (number >= 1 && number <= kDefinitionLineCount) {
            const LineSpec& spec = kLines[number - 1];
            applyLine(spec, reader.next(keepFor(spec, fields)), fields);
        } else {
            reader.next(LineKeep{});
        }
    } while (!reader.atEnd());
    return lines;
}

std::size_t readDefinition(std::string_view bytes, LabelFields& fields) {
    std::istringstream in{std::string(bytes)};
    return readDefinition(in, fields);
}

std::size_t readDefinitionFile(const std::filesystem::path& file, LabelFields& fields) {
    RegularFile regular(file);
    RegularFileBuffer buffer(regular);
    std::istream in(&buffer);
    return readDefinition(in, fields);
}

std::string writeDefinition(const LabelFields& fields) {
    std::string bytes;
    for (const LineSpec& spec : kLines) {
        appendLine(bytes, spec.name, lineText(spec, fields));
    }
    return bytes;
}

int definitionLine(std::string_view field) {
    const auto found = std::find_if(kLines.begin(), kLines.end(), [field](const LineSpec& spec) {
        return spec.kind != Marker && spec.name == field;
    });
    if (found == kLines.end()) {
        throw std::out_of_range("No definition file line holds \"" + std::string(field) + "\"");
    }
    return static_cast<int>(found - kLines.begin()) + 1;
}

std::string defaultDefinitionBytes() {
    std::string bytes;
    for (std::string_view line : kDefaultLines) {
        bytes.append(line).append(kLineEnd);
    }
    return bytes;
}

}  // namespace kalvor
