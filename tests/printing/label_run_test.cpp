// The run a print command prints, made once from the page's fields.
#include "printing/label_run.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "definition/memory_fields.h"

namespace kalvor {
namespace {

// Each of the six fields holds a text of its own, so that a value read from
// the wrong field shows.
MemoryFields distinctFields() {
    MemoryFields fields;
    fields.setText(field::edkode, "111");
    fields.setText(field::edtinggi, "12");
    fields.setText(field::edLebar, "13");
    fields.setText(field::edkodeUrut, "211");
    fields.setText(field::edtinggiUrut, "22");
    fields.setText(field::edLebarUrut, "23");
    return fields;
}

struct UlangCase {
    const char* name;
    const char* shown;
    const char* codeWord;
};

class UlangPageRun : public ::testing::TestWithParam<UlangCase> {};

TEST_P(UlangPageRun, PassesTheCodeWordAndTheUlangFields) {
    MemoryFields fields = distinctFields();
    fields.setText(field::cbxtipe, GetParam().shown);
    const auto run = pageRun(fields, Page::Ulang);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->barcode.codeWord, GetParam().codeWord);
    EXPECT_EQ(run->code, "111");
    EXPECT_EQ(run->barcode.height.value(), 12);
    EXPECT_EQ(run->barcode.width->value(), 13);
}

INSTANTIATE_TEST_SUITE_P(Symbologies, UlangPageRun,
                         ::testing::Values(UlangCase{"Ean13", "EAN 13", "ean13"},
                                           UlangCase{"Ean8", "EAN 8", "ean8"},
                                           UlangCase{"Code39", "Code 39", "code39"},
                                           UlangCase{"Codabar", "Codabar", "codabar"},
                                           UlangCase{"UpcA", "UPC-A", "upca"}),
                         [](const ::testing::TestParamInfo<UlangCase>& info) {
                             return info.param.name;
                         });

TEST(UrutPageRun, PassesCode39AndTheUrutFields) {
    MemoryFields fields = distinctFields();
    fields.setText(field::cbxtipe, "EAN 8");  // the other page's choice plays no part
    const auto run = pageRun(fields, Page::Urut);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->barcode.codeWord, "code39");
    EXPECT_EQ(run->code, "211");
    EXPECT_EQ(run->barcode.height.value(), 22);
    EXPECT_EQ(run->barcode.width->value(), 23);
}

TEST(PageRun, NoneWithoutAPage) {
    EXPECT_FALSE(pageRun(MemoryFields(), Page::None));
}

// What a run prints, from the page's fields.
struct RunCase {
    std::string name;
    Page page;
    std::map<std::string, std::string> fields;  // over the initial ones
    std::string code;
    std::vector<std::string> titles;
    std::vector<std::string> notes;
    std::vector<std::string> labelCodes;  // of labels 0, 1, 2
    int spacing;
};

std::vector<RunCase> runCases() {
    return {
        {"BothTitles",
         Page::Ulang,
         {{"edJudulUlang", "T1"}, {"edJudulUlang2", "T2"}},
         "C",
         {"T1", "T2"},
         {},
         {"C", "C", "C"},
         1},
        {"SecondTitleOnlyUnderAFirst",
         Page::Ulang,
         {{"edJudulUlang", ""}, {"edJudulUlang2", "T2"}},
         "C",
         {},
         {},
         {"C", "C", "C"},
         1},
        {"EmptyNotesLeftOut",
         Page::Ulang,
         {{"edJudulUlang", ""}, {"edCatatanUlang2", "N2"}, {"edSpasi", "3"}},
         "",
         {},
         {"N2"},
         {"", "", ""},
         3},
        {"EmptySpacingIsZero",
         Page::Urut,
         {{"edJudulUrut", "U"},
          {"edCatatanUrut1", "N1"},
          {"edCatatanUrut3", "N3"},
          {"edSpasiUrut", ""}},
         "0099",
         {"U"},
         {"N1", "N3"},
         {"99", "100", "101"},
         0},
        {"UrutPastTenToTheFifteen",
         Page::Urut,
         {{"edJudulUrut", ""}},
         "999999999999999",
         {},
         {},
         {"999999999999999", "1000000000000000", "1000000000000001"},
         0},
    };
}

void PrintTo(const RunCase& c, std::ostream* out) {
    *out << c.name;
}

class LabelRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(LabelRunTest, HoldsWhatThePagePrints) {
    const RunCase& c = GetParam();
    MemoryFields fields;
    fields.setText(field::edSpasiUrut, "0");
    for (const auto& [name, text] : c.fields) {
        fields.setText(name, text);
    }
    const LabelRun run = labelRun(fields, c.page, "code39", c.code, "41", "0");
    EXPECT_EQ(run.titles, c.titles);
    EXPECT_EQ(run.notes, c.notes);
    for (unsigned label = 0; label < c.labelCodes.size(); ++label) {
        EXPECT_EQ(run.labelCode(label), c.labelCodes[label]) << label;
    }
    EXPECT_EQ(run.spacing.value(), c.spacing);
    EXPECT_FALSE(run.barcode.width) << "width 0 sends no GS w";
}

INSTANTIATE_TEST_SUITE_P(Pages, LabelRunTest, ::testing::ValuesIn(runCases()),
                         [](const auto& info) { return info.param.name; });

// A number that does not parse fails only what needs it, with the text that
// names its field.
TEST(LabelRunNumbers, AFailureIsRaisedWhereTheNumberIsNeeded) {
    MemoryFields fields;
    fields.showPage(Page::Urut);
    fields.setText(field::edjmlUrut, "0");
    fields.setText(field::edSpasiUrut, "z");
    const LabelRun run = labelRun(fields, Page::Urut, "code39", "", "4x", "2a");
    EXPECT_EQ(runLabels(run), 0);
    const auto failure = [](auto read) {
        try {
            read();
        } catch (const InvalidNumber& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(failure([&] { run.labelCode(0); }), "Kode \"\" bukan angka");
    EXPECT_EQ(failure([&] { run.barcode.height.value(); }), "Tinggi \"4x\" bukan angka");
    EXPECT_EQ(failure([&] { run.barcode.width->value(); }), "Lebar \"2a\" bukan angka");
    EXPECT_EQ(failure([&] { run.spacing.value(); }), "Spasi Baris \"z\" bukan angka");
}

TEST(LabelRunNumbers, NoPageIsAnEmptyRun) {
    MemoryFields fields;
    fields.setText(field::edjml, "x");
    const LabelRun run = labelRun(fields, Page::None, "ean13", "1", "x", "y");
    EXPECT_EQ(runLabels(run), 0);
    EXPECT_TRUE(run.titles.empty());
}

}  // namespace
}  // namespace kalvor
