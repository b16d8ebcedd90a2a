// The preview on the chosen paper, and the check line's warnings beside the
// barcode's own, through the window's fields; none of them asks first.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/check/unreadable_run.h"
#include "printing/label_run.h"
#include "printing/preview/label_preview.h"
#include "printing/preview/printer_model.h"

namespace kalvor {
namespace {

// The printed preview draws the chosen paper and wraps text at its width.
TEST(PaperPreview, DrawsTheChosenPaper) {
    MemoryFields fields;
    fields.setText(field::edLebar, "2");
    fields.setText(field::edJudulUlang, std::string(40, 'T'));
    const preview::LabelPreview wide = preview::previewFirstLabel(fields, preview::kPaper80);
    const preview::LabelPreview narrow = preview::previewFirstLabel(fields, preview::kPaper58);
    EXPECT_EQ(wide.image.width(), 640);
    EXPECT_EQ(narrow.image.width(), 464);
    // 40 cells fit a line of 48, not one of 32.
    EXPECT_EQ(narrow.image.height(), wide.image.height() + preview::kLineSpacing);
    EXPECT_EQ(narrow.printedPart.width(), 32 * preview::kCellWidth);
}

// Warnings beside the barcode's own, through the window's fields.
struct WarningCase {
    std::string name;
    std::map<std::string, std::string> fields;
    std::string check;
};

class WarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(WarningTest, CheckLineWarns) {
    const WarningCase& c = GetParam();
    MemoryFields fields;
    fields.setText(field::edLebar, "2");
    for (const auto& [name, text] : c.fields) {
        fields.setText(name, text);
    }
    EXPECT_EQ(preview::previewFirstLabel(fields).check, c.check);
    EXPECT_EQ(check::unreadableRun(shownRun(fields, fields.page())), std::nullopt)
        << "these warnings never ask";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WarningTest,
    ::testing::Values(
        WarningCase{"AsciiTitleIsFine", {{"edJudulUlang", "Kopi Susu 250 ml"}}, ""},
        WarningCase{"AccentInTitle",
                    {{"edJudulUlang", "Caf\xC3\xA9"}},
                    "Huruf \xC3\xA9 tercetak sebagai karakter lain"},
        WarningCase{"DashInSecondTitle",
                    {{"edJudulUlang2", "A \xE2\x80\x93 B"}},
                    "Huruf \xE2\x80\x93 tercetak sebagai karakter lain"},
        WarningCase{"PlusMinusInThirdNote",
                    {{"edCatatanUlang3",
                      "\xC2\xB1"
                      "5 g"}},
                    "Huruf \xC2\xB1 tercetak sebagai karakter lain"},
        WarningCase{"FirstOfSeveralIsNamed",
                    {{"edJudulUlang", "Caf\xC3\xA9"}, {"edCatatanUlang1", "\xC2\xB1"}},
                    "Huruf \xC3\xA9 tercetak sebagai karakter lain"},
        // The second title prints only under a first one.
        WarningCase{
            "UnprintedSecondTitle", {{"edJudulUlang", ""}, {"edJudulUlang2", "Caf\xC3\xA9"}}, ""},
        WarningCase{"ModuleWidth6IsFine", {{"edLebar", "6"}}, ""},
        WarningCase{"ModuleWidth7",
                    {{"edLebar", "7"}, {"cbxtipe", "EAN 8"}, {"edkode", "5512345"}},
                    "Lebar 7: kebanyakan printer hanya menerima 2-6"},
        WarningCase{"WidthAndText",
                    {{"edLebar", "8"},
                     {"cbxtipe", "EAN 8"},
                     {"edkode", "5512345"},
                     {"edCatatanUlang1",
                      "\xC2\xB0"
                      "C"}},
                    "Lebar 8: kebanyakan printer hanya menerima 2-6; Huruf \xC2\xB0 tercetak "
                    "sebagai karakter lain"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
