// The preview API the window calls: it draws what the composer writes for the
// window's fields, leaves the window alone, and never throws.
#include "printing/preview/label_preview.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/label_composer.h"
#include "printing/label_run.h"
#include "printing/memory_spooler.h"
#include "printing/preview/paper_painter.h"
#include "printing/preview/printer_model.h"
#include "tests/support/gs1_digit.h"

namespace kalvor {
namespace {

// The bytes of the window's own print command, composed the way the window
// composes them.
std::string jobOf(MemoryFields fields) {
    // The Printer takes ownership of the spooler, so a reference is kept before the move to read
    // the jobs back.
    auto owned = std::make_unique<MemorySpooler>();
    MemorySpooler& spooler = *owned;
    Printer printer(std::move(owned));
    // Composes the run of the page currently shown.
    LabelComposer(fields, printer).printRun(*pageRun(fields, fields.page()));
    // at(0) throws if the composer wrote no job.
    return spooler.jobs().at(0).bytes;
}

// Module width 2 is set on both pages before the given texts, so a row can still override it, as
// edLebar 80 does.
MemoryFields windowFields(const std::map<std::string, std::string>& texts) {
    MemoryFields fields;
    fields.setText(field::edLebar, "2");
    fields.setText(field::edLebarUrut, "2");
    for (const auto& [name, text] : texts) {
        fields.setText(name, text);
    }
    return fields;
}

// The window asks for 5 labels. The preview must equal the composed job of the same fields with a
// count of 1.
TEST(PreviewFirstLabel, DrawsTheComposedFirstLabel) {
    MemoryFields window = windowFields({{"edjml", "5"}, {"edCatatanUlang1", "Catatan"}});
    window.setChecked(menu::MenuRataTengah, true);
    MemoryFields one = window;
    one.setText(field::edjml, "1");

    const preview::LabelPreview first = preview::previewFirstLabel(window);
    ASSERT_FALSE(first.image.isNull()) << first.check;
    EXPECT_EQ(first.check, "");
    EXPECT_EQ(first.image, preview::renderJob(jobOf(one)).image);
}

// The 60-character limit is set before the 50-character title. The preview must keep all 50
// characters, which wrap onto one more line, so it is kLineSpacing taller than a plain label.
TEST(PreviewFirstLabel, CopiesLimitsBeforeTexts) {
    MemoryFields window = windowFields({});
    window.setMaxLength(field::edJudulUlang, 60);
    window.setText(field::edJudulUlang, std::string(50, 'T'));  // wraps onto a second line
    window.setText(field::edjml, "1");
    MemoryFields plain = windowFields({{"edjml", "1"}});

    const QImage first = preview::previewFirstLabel(window).image;
    EXPECT_EQ(first, preview::renderJob(jobOf(window)).image);
    EXPECT_EQ(first.height(),
              preview::previewFirstLabel(plain).image.height() + preview::kLineSpacing);
}

// Both preview calls must leave the text of every field in the table as it was, including a count
// of 7 and an empty spacing field.
TEST(PreviewFirstLabel, LeavesTheWindowUntouched) {
    MemoryFields window = windowFields({{"edjml", "7"}, {"edSpasi", ""}});
    const MemoryFields before = window;
    preview::previewFirstLabel(window);
    preview::previewJob(window);
    for (const FieldSpec& entry : fieldTable()) {
        EXPECT_EQ(window.text(entry.name), before.text(entry.name)) << entry.name;
    }
}

// The whole job is painted a part at a time from what it prints.
QImage paintedJob(const preview::LabelPreview& job) {
    // A null image when the preview printed nothing.
    return job.printed ? preview::paintPaper(*job.printed, job.paper) : QImage();
}

// Three labels stack to three times one label's height, and the third slice is the first label
// again.
TEST(PreviewJob, DrawsEveryLabel) {
    const MemoryFields window = windowFields({{"edjml", "3"}});
    const QImage job = paintedJob(preview::previewJob(window));
    const QImage first = preview::previewFirstLabel(window).image;
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(job.height(), 3 * first.height());
    EXPECT_EQ(job.copy(0, 2 * first.height(), job.width(), first.height()), first);
}

// The whole-job window paints a screenful at a time: any slice of the paper,
// cut through bars or through text, is the same slice of the whole image.
TEST(PreviewJob, PartsArePaintedAsTheWhole) {
    // Both paper widths are tried. The slices include a single top row, a cut through the middle,
    // the last five rows, and the whole length.
    const MemoryFields window =
        windowFields({{"edjml", "3"}, {"edCatatanUlang1", "CATATAN"}, {"edLebar", "3"}});
    for (const preview::Paper& paper : {preview::kPaper80, preview::kPaper58}) {
        const preview::LabelPreview job = preview::previewJob(window, paper);
        ASSERT_TRUE(job.printed);
        const QImage whole = preview::paintPaper(*job.printed, paper);
        const int length = job.printed->length;
        for (const auto& [top, rows] : std::vector<std::pair<int, int>>{
                 {0, 1}, {10, 37}, {45, 100}, {length / 2, 61}, {length - 5, 5}, {0, length}}) {
            EXPECT_EQ(preview::paintPaperPart(*job.printed, paper, top, rows),
                      whole.copy(0, top, whole.width(), rows))
                << top << " + " << rows;
        }
    }
}

// Two numbered labels starting at "0099" must paint the same as the job the composer writes for
// the window.
TEST(PreviewJob, UrutLabelsCarryRisingNumbers) {
    MemoryFields window = windowFields({{"edjmlUrut", "2"}, {"edkodeUrut", "0099"}});
    window.showPage(Page::Urut);
    const preview::LabelPreview job = preview::previewJob(window);
    EXPECT_EQ(job.check, "");
    EXPECT_EQ(paintedJob(job), preview::renderJob(jobOf(window)).image);
}

// One row: the fields changed, the message expected on the check line, and whether an image is
// drawn.
struct CheckCase {
    std::string name;
    Page page;
    std::map<std::string, std::string> fields;
    std::string check;
    bool image;  // whether anything is drawn
};

class PreviewCheckTest : public ::testing::TestWithParam<CheckCase> {};

// The page is shown before previewing, so the Urut rows are read from the Urut fields.
TEST_P(PreviewCheckTest, CheckLineSaysWhatIsWrong) {
    const CheckCase& c = GetParam();
    MemoryFields window = windowFields(c.fields);
    window.showPage(c.page);
    const preview::LabelPreview first = preview::previewFirstLabel(window);
    EXPECT_EQ(first.check, c.check);
    EXPECT_EQ(!first.image.isNull(), c.image);
}

// Warnings still draw: 7600 is 95 modules times 80 dots, and the height 300 is stored in one byte,
// giving 300 - 256 = 44. A height or spacing that does not parse gives no image. With no page
// shown, there is neither an image nor a message.
INSTANTIATE_TEST_SUITE_P(
    Fields, PreviewCheckTest,
    ::testing::Values(
        CheckCase{"DefaultsAreFine", Page::Ulang, {}, "", true},
        CheckCase{"WrongCheckDigit",
                  Page::Ulang,
                  {{"edkode", "8995232700428"}},
                  std::string("Digit cek salah: seharusnya ") + testing::gs1Digit("899523270042"),
                  true},
        CheckCase{"InitialWidthIsTooWide",
                  Page::Ulang,
                  {{"edLebar", "80"}},
                  "Barcode lebih lebar dari kertas (7600 titik > 576); Lebar 80: kebanyakan "
                  "printer hanya menerima 2-6",
                  true},
        CheckCase{"SymbologyFromTheDropDown",
                  Page::Ulang,
                  {{"cbxtipe", "Codabar"}, {"edkode", "12345"}},
                  "Codabar harus diawali dan diakhiri A, B, C atau D",
                  true},
        // A run that fails to compose is given up: nothing of it prints.
        CheckCase{"HeightThatDoesNotParse",
                  Page::Ulang,
                  {{"edtinggi", "8x"}},
                  "Tinggi bukan angka: \"8x\"",
                  false},
        CheckCase{"SpacingThatDoesNotParse",
                  Page::Ulang,
                  {{"edSpasi", "z"}},
                  "Spasi Baris bukan angka: \"z\"",
                  false},
        CheckCase{"CountThatDoesNotParse",
                  Page::Ulang,
                  {{"edjml", "x"}},
                  "Jumlah bukan angka: \"x\"",
                  true},
        // The check's own words: an empty field is said to be empty.
        CheckCase{"EmptyCount", Page::Ulang, {{"edjml", ""}}, "Jumlah kosong", true},
        CheckCase{"UrutEmptyHeight", Page::Urut, {{"edtinggiUrut", ""}}, "Tinggi kosong", false},
        CheckCase{"CountZeroPrintsNothing",
                  Page::Ulang,
                  {{"edjml", "0"}},
                  "Jumlah 0: tidak ada label yang dicetak",
                  true},
        CheckCase{"EmptyCode",
                  Page::Ulang,
                  {{"edkode", ""}},
                  "Kode kosong: label dicetak tanpa barcode",
                  true},
        CheckCase{"UrutLeadingZerosAreFine", Page::Urut, {{"edkodeUrut", "000123"}}, "", true},
        CheckCase{"UrutEmptyStart", Page::Urut, {{"edkodeUrut", ""}}, "Kode kosong", false},
        CheckCase{"UrutHeightOver255",
                  Page::Urut,
                  {{"edtinggiUrut", "300"}},
                  "Tinggi 300 dicetak 44 titik (maks. 255)",
                  true},
        CheckCase{"NothingShowsWithoutAPage", Page::None, {}, "", false},
        CheckCase{"NothingAtAll",
                  Page::Ulang,
                  {{"edkode", ""}, {"edJudulUlang", ""}, {"edSpasi", "0"}},
                  "Kode kosong: label dicetak tanpa barcode",
                  false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
