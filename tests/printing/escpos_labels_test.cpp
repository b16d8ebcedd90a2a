// A run's bytes in memory, and which of its numbers printing reads: only
// those a label needs, in the order a label needs them.
#include "printing/escpos_labels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "definition/memory_fields.h"
#include "tests/support/hex_bytes.h"

namespace kalvor {
namespace {

using testing::hex;

struct NumbersCase {
    std::string name;
    Page page;
    std::map<std::string, std::string> fields;  // over the initial ones
    std::string kode;
    std::string tinggi;
    std::string lebar;
    std::string error;  // empty when the run composes
};

std::vector<NumbersCase> numbersCases() {
    return {
        {"CountZeroReadsNoOtherNumber",
         Page::Urut,
         {{"edjmlUrut", "0"}, {"edSpasiUrut", "z"}},
         "",
         "x",
         "y",
         ""},
        {"EmptyCodeReadsNoHeightOrWidth", Page::Ulang, {{"edjml", "2"}}, "", "x", "y", ""},
        {"WidthZeroIsNeverRead", Page::Ulang, {{"edjml", "1"}}, "1", "1", "0", ""},
        {"CountFirst",
         Page::Ulang,
         {{"edjml", "x"}, {"edSpasi", "z"}},
         "1",
         "h",
         "w",
         "Jumlah \"x\" bukan angka"},
        {"StartNumberBeforeHeight",
         Page::Urut,
         {{"edSpasiUrut", "z"}},
         "s",
         "h",
         "w",
         "Kode \"s\" bukan angka"},
        {"HeightBeforeWidth",
         Page::Ulang,
         {{"edSpasi", "z"}},
         "1",
         "h",
         "w",
         "Tinggi \"h\" bukan angka"},
        {"WidthBeforeSpacing",
         Page::Ulang,
         {{"edSpasi", "z"}},
         "1",
         "1",
         "w",
         "Lebar \"w\" bukan angka"},
        {"SpacingLast",
         Page::Urut,
         {{"edSpasiUrut", "z"}},
         "7",
         "1",
         "2",
         "Spasi Baris \"z\" bukan angka"},
    };
}

void PrintTo(const NumbersCase& c, std::ostream* out) {
    *out << c.name;
}

class RunNumbers : public ::testing::TestWithParam<NumbersCase> {};

TEST_P(RunNumbers, AreReadWhereALabelNeedsThem) {
    const NumbersCase& c = GetParam();
    MemoryFields fields;
    for (const auto& [name, text] : c.fields) {
        fields.setText(name, text);
    }
    const LabelRun run = labelRun(fields, c.page, "code39", c.kode, c.tinggi, c.lebar);
    std::string error;
    try {
        composedJob(run);
    } catch (const InvalidNumber& e) {
        error = e.what();
    }
    EXPECT_EQ(error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Fields, RunNumbers, ::testing::ValuesIn(numbersCases()),
                         [](const auto& info) { return info.param.name; });

// The same run composed twice, and a copy of it, give the same bytes: a run
// holds everything it prints.
TEST(ComposedJob, IsTheRunsAloneAndFreeOfTheFields) {
    MemoryFields fields;
    fields.showPage(Page::Urut);
    fields.setText(field::edjmlUrut, "2");
    fields.setText(field::edSpasiUrut, "1");
    fields.setText(field::edJudulUrut, "A");
    const LabelRun run = labelRun(fields, Page::Urut, "code39", "9", "80", "2");
    fields.setText(field::edJudulUrut, "B");
    fields.setText(field::edjmlUrut, "5");
    const std::string label = hex("1D 68 50 1D 77 02 1D 48 32 1D 6B 04");
    const std::string expected = "A\r\n" + hex("1B 61 00") + label + "9" + hex("00 1B 61 00") +
                                 "\r\nA\r\n" + hex("1B 61 00") + label + "10" + hex("00 1B 61 00") +
                                 "\r\n";
    EXPECT_EQ(composedJob(run), expected);
    const LabelRun copy = run;
    EXPECT_EQ(composedJob(copy), expected);
}

}  // namespace
}  // namespace kalvor
