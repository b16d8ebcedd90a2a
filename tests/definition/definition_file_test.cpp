#include "definition/definition_file.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/symbology.h"
#include "test_files.h"
#include "tests/support/default_set_up.h"

namespace kalvor {
namespace {

using namespace std::string_literals;
using test::fixture;

// The fields a case expects to differ from their initial values.
using Changes = std::map<std::string_view, std::string>;

// Stands for the two menu checks that the alignment line drives: left is menu::MenuRataKiri and
// centred is menu::MenuRataTengah, as alignmentOf and expectFields read them.
struct Alignment {
    bool left = false;
    bool centred = false;
};

Alignment alignmentOf(const LabelFields& fields) {
    return {fields.checked(menu::MenuRataKiri), fields.checked(menu::MenuRataTengah)};
}

// Walks the whole field table, not only the changed fields, so a read that touches any other field
// fails; every field absent from changes must still hold spec.initial.
void expectFields(const LabelFields& fields, const Changes& changes, Alignment alignment) {
    for (const FieldSpec& spec : fieldTable()) {
        const auto changed = changes.find(spec.name);
        const std::string expected =
            changed == changes.end() ? std::string(spec.initial) : changed->second;
        EXPECT_EQ(fields.text(spec.name), expected) << spec.name;
    }
    EXPECT_EQ(fields.checked(menu::MenuRataKiri), alignment.left);
    EXPECT_EQ(fields.checked(menu::MenuRataTengah), alignment.centred);
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// Ends every line, the last one included, with CR LF, the same layout writeDefinition produces.
std::string crlfLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// What every_field_*.str holds, whatever its line ends.
const Changes kEveryField{
    {field::cbxtipe, "Codabar"},
    {field::edkode, "A1B2C3"},
    {field::edtinggi, "120"},
    {field::edjml, "7"},
    {field::edSpasi, "2"},
    {field::edJudulUlang,
     "Kopi Ar\xC3\xA1"
     "bica"},
    {field::edkodeUrut, "555000"},
    {field::edtinggiUrut, "90"},
    {field::edjmlUrut, "12"},
    {field::edSpasiUrut, "3"},
    {field::edJudulUrut, "Judul Urut"},
    {field::edLebar, "2"},
    {field::edLebarUrut, "3"},
    {field::edJudulUlang2, "Judul Ulang Dua"},
    {field::edJudulUrut2, "Judul Urut Dua"},
    {field::edCatatanUlang1, "Catatan Ulang 1"},
    {field::edCatatanUlang2, "Catatan Ulang 2"},
    {field::edCatatanUrut1, "Catatan Urut 1"},
    {field::edCatatanUrut2, "Catatan Urut 2"},
    {field::edCatatanUlang3, "Catatan Ulang 3"},
    {field::edCatatanUrut3, "Catatan Urut 3"},
};

// 257 lines of "9", so that the next line is the second line again for an
// eight-bit counter; then a second pass over lines 2, 3 and 23.
std::string wrappingFile() {
    std::vector<std::string> lines(257, "9");
    lines.insert(lines.end(), {"UPC-A", "258"});
    lines.resize(256 + 22, "");  // up to line 278, the second pass's line 22
    lines.push_back("2");
    return crlfLines(lines);
}

Changes wrappingChanges() {
    Changes changes;
    for (const FieldSpec& spec : fieldTable()) {
        if (spec.kind != FieldKind::Choice) {
            changes[spec.name] = "";  // lines 260 to 278 are empty
        }
    }
    changes[field::cbxtipe] = "UPC-A";
    changes[field::edkode] = "258";
    changes[field::edCatatanUlang3] = "9";  // not reached by the second pass
    changes[field::edCatatanUrut3] = "9";
    return changes;
}

// When fixtureFile is empty the test reads bytes instead. The alignment defaults to neither check.
struct ReadCase {
    std::string name;
    std::string fixtureFile;  // read from fixtures/, or else
    std::string bytes;        // these bytes
    Changes changes;
    Alignment alignment{};
};

std::ostream& operator<<(std::ostream& os, const ReadCase& c) {
    return os << c.name;
}

class ReadDefinitionTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadDefinitionTest, SetsTheFieldsOfTheLinesItHas) {
    const ReadCase& c = GetParam();
    MemoryFields fields;
    readDefinition(c.fixtureFile.empty() ? c.bytes : fixture(c.fixtureFile), fields);
    expectFields(fields, c.changes, c.alignment);
}

// 25 characters, the code limit once Code 39 is chosen; a 26th character is cut off, as
// UrutSymbologyLineAlwaysSelectsCode39 shows.
const std::string k25Digits = "1234567890123456789012345";

INSTANTIATE_TEST_SUITE_P(
    Files, ReadDefinitionTest,
    ::testing::Values(
        ReadCase{"CrLf", "every_field_crlf.str", "", kEveryField, {false, true}},
        ReadCase{"Lf", "every_field_lf.str", "", kEveryField, {false, true}},
        ReadCase{"LoneCr", "every_field_cr.str", "", kEveryField, {false, true}},
        ReadCase{"MixedEndsLastLineOpen", "every_field_mixed.str", "", kEveryField, {false, true}},
        ReadCase{"CrThenCrLfEndsTwoLines", "", "ULANG\r\r\nEAN 8\r\n", {{field::edkode, "EAN 8"}}},
        ReadCase{"EmptyFileChangesNothing", "empty.str", "", {}},
        ReadCase{"OneEmptyLineChangesNothing", "", "\r\n", {}},
        ReadCase{"ShortFileLowerCaseCode",
                 "short_lower_code.str",
                 "",
                 {{field::cbxtipe, "UPC-A"}, {field::edkode, "ABC-123X"}}},
        ReadCase{"SymbologyInOtherLetterCase",
                 "symbology_letter_case.str",
                 "",
                 {{field::edkode, "123"}, {field::edtinggi, "EAN"}}},
        ReadCase{"Code39WidensBothCodeFields",
                 "code39_long_codes.str",
                 "",
                 {{field::cbxtipe, "Code 39"},
                  {field::edkode, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                  {field::edJudulUlang, "T"},
                  {field::edkodeUrut, k25Digits}}},
        ReadCase{"Ean13KeepsTheLimit",
                 "ean13_long_code.str",
                 "",
                 {{field::edkode, "1234567890123"}, {field::edtinggi, "123"}}},
        ReadCase{"LowerCaseCode39KeepsTheLimit",
                 "",
                 "ULANG\r\ncode 39\r\nABCDEFGHIJKLMNOPQRST\r\n",
                 {{field::edkode, "ABCDEFGHIJKLM"}}},
        ReadCase{"LongValuesCutByCharacters",
                 "over_long.str",
                 "",
                 {{field::edkode, "123"},
                  {field::edtinggi, repeated("\xE2\x82\xAC", 3)},
                  {field::edjml, "5"},
                  {field::edJudulUlang, repeated("\xC3\xA9", 35)},
                  {field::edkodeUrut, "1"},
                  {field::edtinggiUrut, "1"},
                  {field::edJudulUrut, repeated("\xE2\x82\xAC", 35)},
                  {field::edLebar, "0"},
                  {field::edLebarUrut, "0"},
                  {field::edJudulUlang2, repeated("\xF0\x9F\x98\x80", 35)}}},
        ReadCase{"EndOfFileByteCutsItsLine",
                 "",
                 "ULANG\r\nEAN 8\r\nAB\x1A"
                 "CD\r\n41\r\n",
                 {{field::cbxtipe, "EAN 8"}, {field::edkode, "AB"}}},
        ReadCase{"EndOfFileByteStartingALine",
                 "",
                 "ULANG\r\nEAN 8\r\n\x1A"
                 "123\r\n",
                 {{field::cbxtipe, "EAN 8"}}},
        ReadCase{"ControlBytesDropped",
                 "",
                 "ULANG\r\nEAN\x01 8\r\n\tA\x7F"
                 "B\r\n1\x00"
                 "2\r\n"s
                 "5\r\n1\r\n\x01Ju\x1F"
                 "dul\x1B\r\n",
                 {{field::edkode, "AB"},
                  {field::edtinggi, "12"},
                  {field::edjml, "5"},
                  {field::edJudulUlang, "Judul"}}},
        // C1 controls (C2 80-9F) go from text lines as C0 bytes do, also
        // where taking an ESC out joins the halves of one; a symbology line
        // is still compared whole, so one there selects nothing.
        ReadCase{"C1ControlsDropped",
                 "c1_controls.str",
                 "",
                 {{field::edkode, "12345670"},
                  {field::edtinggi, "41"},
                  {field::edjml, "5"},
                  {field::edJudulUlang, "Caf\xC3\xA9 \xC2\xA9 Kalvor"},
                  {field::edkodeUrut, "100"},
                  {field::edtinggiUrut, "41"},
                  {field::edjmlUrut, "5"},
                  {field::edSpasiUrut, "0"},
                  {field::edJudulUrut, "AB"}}},
        ReadCase{
            "CounterWrapsAfter256Lines", "", wrappingFile(), wrappingChanges(), {false, true}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

class SymbologyLineTest : public ::testing::TestWithParam<Symbology> {};

// The file holds just ULANG and the name, so edkode's limit can come only from the symbology line;
// a fresh MemoryFields starts it at 13.
TEST_P(SymbologyLineTest, ExactNameSelectsIt) {
    MemoryFields fields;
    fields.setText(field::cbxtipe, "EAN 8");
    readDefinition("ULANG\r\n" + std::string(GetParam().name) + "\r\n", fields);
    EXPECT_EQ(fields.text(field::cbxtipe), GetParam().name);
    // Only Code 39 widens the code field; the others leave it as it was.
    EXPECT_EQ(fields.maxLength(field::edkode), GetParam().id == SymbologyId::Code39 ? 25U : 13U);
}

// Test names come from codeWord instead of name, because GoogleTest allows only letters, digits
// and underscores in them, and names such as EAN 13 or UPC-A hold a space or a hyphen.
INSTANTIATE_TEST_SUITE_P(All, SymbologyLineTest, ::testing::ValuesIn(symbologies()),
                         [](const ::testing::TestParamInfo<Symbology>& info) {
                             std::string name(info.param.codeWord);
                             return name;
                         });

TEST(ReadDefinition, UrutSymbologyLineAlwaysSelectsCode39) {
    MemoryFields fields;
    readDefinition(crlfLines({"", "", "", "", "", "", "", "", "UPC-A", k25Digits + "9"}), fields);
    EXPECT_EQ(fields.text(field::cbxtipeUrut), "Code 39");
    EXPECT_EQ(fields.text(field::edkodeUrut), k25Digits);
}

TEST(ReadDefinition, WidenedLimitStaysForTheNextFile) {
    MemoryFields fields;
    readDefinition("ULANG\r\nCode 39\r\n", fields);
    readDefinition("ULANG\r\nEAN 13\r\n" + k25Digits + "\r\n", fields);
    EXPECT_EQ(fields.text(field::edkode), k25Digits);
}

struct AlignmentCase {
    std::string name;
    std::string line;
    Alignment before;
    Alignment after;
};

class AlignmentLineTest : public ::testing::TestWithParam<AlignmentCase> {};

TEST_P(AlignmentLineTest, SetsBothCommands) {
    const AlignmentCase& c = GetParam();
    MemoryFields fields;
    fields.setChecked(menu::MenuRataKiri, c.before.left);
    fields.setChecked(menu::MenuRataTengah, c.before.centred);
    std::vector<std::string> lines(22, "");
    lines.push_back(c.line);
    readDefinition(crlfLines(lines), fields);
    EXPECT_EQ(fields.checked(menu::MenuRataKiri), c.after.left);
    EXPECT_EQ(fields.checked(menu::MenuRataTengah), c.after.centred);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AlignmentLineTest,
    ::testing::Values(AlignmentCase{"OneFromCentred", "1", {false, true}, {true, false}},
                      AlignmentCase{"OneFromNone", "1", {false, false}, {true, false}},
                      AlignmentCase{"TwoFromLeft", "2", {true, false}, {false, true}},
                      AlignmentCase{"EmptyKeepsLeft", "", {true, false}, {true, false}},
                      AlignmentCase{"EmptyKeepsNone", "", {false, false}, {false, false}},
                      AlignmentCase{"ThreeKeepsCentred", "3", {false, true}, {false, true}},
                      AlignmentCase{"SpacedOneKeepsCentred", " 1", {false, true}, {false, true}}),
    [](const ::testing::TestParamInfo<AlignmentCase>& info) { return info.param.name; });

// A stream whose device fails once the bytes it holds are used up.
class FailingBuffer : public std::streambuf {
  public:
    // The whole string is handed to the get area at once, so reads take from it directly;
    // underflow is called only after it is used up, and it throws instead of returning eof.
    explicit FailingBuffer(std::string bytes) : bytes_(std::move(bytes)) {
        setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

  protected:
    int_type underflow() override { throw std::runtime_error("device gone"); }

  private:
    std::string bytes_;
};

// The last line, 12, has no line end, and the device throws when asked for more. readDefinition is
// expected to surface this as std::ios_base::failure. The fields from the two complete lines stay,
// and the partial 12 never reaches edkode.
TEST(ReadDefinition, FailurePartWayKeepsTheLinesRead) {
    FailingBuffer buffer("ULANG\r\nEAN 8\r\n12");
    std::istream in(&buffer);
    MemoryFields fields;
    EXPECT_THROW(readDefinition(in, fields), std::ios_base::failure);
    expectFields(fields, {{field::cbxtipe, "EAN 8"}}, {});
}

// Three checks tie together: the built-in bytes equal the test support copy, reading them gives
// testing::defaultFields(), and writing those fields gives the same bytes back.
TEST(WriteDefinition, DefaultsAreTheBuiltInFile) {
    EXPECT_EQ(defaultDefinitionBytes(), testing::defaultDefinitionFile());
    MemoryFields fields;
    readDefinition(defaultDefinitionBytes(), fields);
    for (const auto& [name, text] : testing::defaultFields()) {
        EXPECT_EQ(fields.text(name), text) << name;
    }
    EXPECT_EQ(writeDefinition(fields), testing::defaultDefinitionFile());
}

TEST(WriteDefinition, NoAlignmentWritesAnEmptyLine23) {
    const MemoryFields fields;  // neither command checked
    EXPECT_EQ(writeDefinition(fields), fixture("initial_no_alignment.str"));
}

struct WrittenAlignment {
    std::string name;
    Alignment alignment{};
    std::string line;
};

class AlignmentWriteTest : public ::testing::TestWithParam<WrittenAlignment> {};

// getline splits on LF only, so the 23rd line still ends in CR, and the expected value adds \r for
// that reason. With both checks set, left wins and 1 is written.
TEST_P(AlignmentWriteTest, WritesLine23) {
    MemoryFields fields;
    fields.setChecked(menu::MenuRataKiri, GetParam().alignment.left);
    fields.setChecked(menu::MenuRataTengah, GetParam().alignment.centred);
    std::istringstream lines(writeDefinition(fields));
    std::string line;
    for (int i = 0; i < 23; ++i) {
        std::getline(lines, line);
    }
    EXPECT_EQ(line, GetParam().line + "\r");
}

INSTANTIATE_TEST_SUITE_P(
    States, AlignmentWriteTest,
    ::testing::Values(WrittenAlignment{"Left", {true, false}, "1"},
                      WrittenAlignment{"Centred", {false, true}, "2"},
                      WrittenAlignment{"BothCheckedLeftWins", {true, true}, "1"},
                      WrittenAlignment{"Neither", {false, false}, ""}),
    [](const ::testing::TestParamInfo<WrittenAlignment>& info) { return info.param.name; });

// Every field at a value of its own, the way a user could leave them.
MemoryFields everyFieldSet() {
    MemoryFields fields;
    fields.setMaxLength(field::edkode, 25);  // the user chose Code 39
    fields.setMaxLength(field::edkodeUrut, 25);
    for (const FieldSpec& spec : fieldTable()) {
        const std::string value =
            spec.kind == FieldKind::Digits
                ? std::to_string(100 + definitionLine(spec.name))
                : "Baris " + std::to_string(definitionLine(spec.name)) + " \xC3\xA9";
        fields.setText(spec.name, value);
    }
    fields.setText(field::cbxtipe, "Code 39");
    fields.setText(field::edkode, "CODE-39.$%+ABCDEFGHIJKLMN");
    fields.setText(field::edkodeUrut, k25Digits);
    fields.setChecked(menu::MenuRataTengah, true);
    return fields;
}

TEST(WriteDefinition, EachFieldOnItsOwnLine) {
    const MemoryFields fields = everyFieldSet();
    std::istringstream written(writeDefinition(fields));
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);) {
        ASSERT_FALSE(line.empty()) << "line " << lines.size() + 1 << " lacks its CR";
        ASSERT_EQ(line.back(), '\r');
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(lines.size(), 25U);
    for (const FieldSpec& spec : fieldTable()) {
        EXPECT_EQ(lines[definitionLine(spec.name) - 1], fields.text(spec.name)) << spec.name;
    }
    EXPECT_EQ(lines[0], "ULANG");
    EXPECT_EQ(lines[7], "URUT");
}

TEST(WriteDefinition, RoundTripRestoresEveryField) {
    const MemoryFields saved = everyFieldSet();
    MemoryFields loaded;
    readDefinition(writeDefinition(saved), loaded);
    for (const FieldSpec& spec : fieldTable()) {
        EXPECT_EQ(loaded.text(spec.name), saved.text(spec.name)) << spec.name;
    }
    EXPECT_EQ(alignmentOf(loaded).left, false);
    EXPECT_EQ(alignmentOf(loaded).centred, true);
}

// A line break inside a value would shift every later line when the file is read, so
// writeDefinition throws std::invalid_argument instead of writing.
TEST(WriteDefinition, LineBreakInAValueIsRefused) {
    MemoryFields fields;
    fields.setText(field::edCatatanUlang1, "two\nlines");
    EXPECT_THROW(writeDefinition(fields), std::invalid_argument);
}

}  // namespace
}  // namespace kalvor
