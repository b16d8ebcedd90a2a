// The preview for a printer's profile: a label printer's stock painted as it
// lies on the roll (labels, the backing in the gaps between them and beside
// them, die-cut edges), the band as the first row of labels across, and a
// plain ESC/POS printer previewed exactly as it was before profiles.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/check/run_check.h"
#include "printing/label_run.h"
#include "printing/preview/label_preview.h"
#include "printing/preview/paper_painter.h"
#include "printing/preview/printer_model.h"
#include "printing/preview/tspl_printer_model.h"
#include "zbar_reader.h"

namespace kalvor {
namespace {

// paintPaper's colours of the stock.
constexpr int kLabel = 0;
constexpr int kDot = 1;
constexpr int kBacking = 2;
constexpr int kEdge = 3;

PrinterProfile tspl(LabelStock stock) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = stock;
    return profile;
}

const LabelStock k33x15x3{StockKind::Gap, 33, 15, 2, 3, 2, 0};

std::string job(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

// Two rows of three 33 x 15 mm labels at 203 dpi: 264 x 120 dots each, 16
// dots apart across and down, the first at the stock's left edge; 823 dots
// in all, the backing 16 dots beside them. The first two carry bars.
const std::string kTwoRows =
    job({"SIZE 103 mm,15 mm", "GAP 2 mm,0", "CLS", "BARCODE 24,8,\"EAN8\",40,0,0,2,2,\"9638507\"",
         "BARCODE 304,8,\"EAN8\",40,0,0,2,2,\"9638507\"", "PRINT 1,2"});

struct Dot {
    std::string what;
    int x;  // from the stock's left edge
    int y;
    int colour;
};

class ThreeAcrossTest : public ::testing::TestWithParam<Dot> {};

TEST_P(ThreeAcrossTest, ShowsLabelsGapsAndBackingWhereTheyLie) {
    const Dot& dot = GetParam();
    const preview::LabelPreview drawn = preview::renderJob(kTwoRows, tspl(k33x15x3));
    ASSERT_EQ(drawn.check, "");
    ASSERT_EQ(drawn.image.width(), 823 + 2 * preview::kBackingMargin);
    ASSERT_EQ(drawn.image.height(), 2 * 136);
    EXPECT_EQ(drawn.image.pixelIndex(preview::kBackingMargin + dot.x, dot.y), dot.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Dots, ThreeAcrossTest,
    ::testing::Values(
        Dot{"BackingLeftOfTheStock", -16, 50, kBacking}, Dot{"FirstLabelsLeftEdge", 0, 50, kEdge},
        Dot{"FirstLabelsInside", 5, 50, kLabel}, Dot{"FirstLabelsFirstBar", 24, 20, kDot},
        Dot{"FirstLabelsRightEdge", 263, 50, kEdge}, Dot{"ColumnGapStarts", 264, 50, kBacking},
        Dot{"ColumnGapEnds", 279, 50, kBacking}, Dot{"SecondLabelsLeftEdge", 280, 50, kEdge},
        Dot{"SecondLabelsFirstBar", 304, 20, kDot}, Dot{"SecondColumnGap", 558, 50, kBacking},
        Dot{"ThirdLabelsLeftEdge", 559, 50, kEdge}, Dot{"ThirdLabelsInside", 700, 50, kLabel},
        Dot{"ThirdLabelsRightEdge", 822, 50, kEdge},
        Dot{"BackingRightOfTheStock", 823, 50, kBacking}, Dot{"TopEdge", 100, 0, kEdge},
        Dot{"BottomEdge", 100, 119, kEdge}, Dot{"GapDownTheRollStarts", 100, 120, kBacking},
        Dot{"GapDownTheRollEnds", 100, 135, kBacking}, Dot{"SecondRowsTopEdge", 100, 136, kEdge},
        Dot{"SecondRowsInside", 100, 140, kLabel}, Dot{"SecondRowsFirstBar", 24, 150, kDot}),
    [](const auto& info) { return info.param.what; });

// The part the band shows is the labels, outlines and all, not only their
// printed dots.
TEST(StockPreview, ListsEveryLabelOfEveryRow) {
    const preview::LabelPreview drawn = preview::renderJob(kTwoRows, tspl(k33x15x3));
    ASSERT_TRUE(drawn.printed);
    EXPECT_EQ(drawn.printedPart, QRect(preview::kBackingMargin, 0, 823, 256));
    std::vector<std::pair<int, int>> places;
    for (const preview::PrintedLabel& label : drawn.printed->labels) {
        places.emplace_back(label.row, label.column);
    }
    EXPECT_EQ(places,
              (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
}

// A continuous roll has no die-cut edges: the label runs to its side.
TEST(StockPreview, ContinuousRollHasNoEdges) {
    PrinterProfile roll = tspl({StockKind::Continuous, 58, 0, 0, 1, 0, 0});
    const preview::LabelPreview drawn =
        preview::renderJob(job({"SIZE 58 mm,20 mm", "GAP 0,0", "CLS", "PRINT 2"}), roll);
    ASSERT_EQ(drawn.check, "");
    const int left = preview::kBackingMargin;
    EXPECT_EQ(drawn.image.pixelIndex(left, 50), kLabel);
    EXPECT_EQ(drawn.image.pixelIndex(left + 100, 159), kLabel);
    EXPECT_EQ(drawn.image.pixelIndex(left + 100, 160), kLabel);
    EXPECT_EQ(drawn.image.pixelIndex(left - 1, 50), kBacking);
}

// A text's dots lie in its font's cells: 32 x 48 for font "5" at 203 dpi,
// twice as wide with x-multiplication 2.
TEST(StockPreview, TextFillsTheBuiltInFontsCells) {
    const preview::LabelPreview drawn = preview::renderJob(
        job({"SIZE 40 mm,30 mm", "GAP 2 mm,0", "CLS", "TEXT 10,10,\"5\",0,2,1,\"MW\"", "PRINT 1"}),
        tspl({StockKind::Gap, 40, 30, 2, 1, 0, 0}));
    ASSERT_EQ(drawn.check, "");
    const QRect cells(preview::kBackingMargin + 10, 10, 2 * 64, 48);
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < drawn.image.height(); ++y) {
        for (int x = 0; x < drawn.image.width(); ++x) {
            if (drawn.image.pixelIndex(x, y) == kDot) {
                ++(cells.contains(x, y) ? inside : outside);
            }
        }
    }
    EXPECT_EQ(outside, 0);
    // Both characters are drawn large: wider than half a cell each.
    int leftmost = drawn.image.width();
    int rightmost = 0;
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x) {
            if (drawn.image.pixelIndex(x, y) == kDot) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_GT(inside, 500);
    EXPECT_GT(rightmost - leftmost, 64 + 32);
}

// The whole-job window paints a screenful at a time: any slice of the
// stock, through labels, gaps, bars or enlarged text, is the same slice of
// the whole image.
TEST(StockPreview, PartsArePaintedAsTheWhole) {
    const std::string bytes =
        job({"SIZE 103 mm,15 mm", "GAP 2 mm,0", "CLS", "TEXT 300,4,\"4\",0,2,3,\"RP\"",
             "BARCODE 24,8,\"EAN13\",80,2,0,2,2,\"899523270042\"", "PRINT 3"});
    const preview::LabelPreview drawn = preview::renderJob(bytes, tspl(k33x15x3));
    ASSERT_TRUE(drawn.printed) << drawn.check;
    const int length = drawn.printed->length;
    for (const auto& [top, rows] : std::vector<std::pair<int, int>>{
             {0, 1}, {10, 37}, {100, 40}, {130, 20}, {length / 2, 61}, {length - 5, 5}}) {
        EXPECT_EQ(preview::paintPaperPart(*drawn.printed, drawn.paper, top, rows),
                  drawn.image.copy(0, top, drawn.image.width(), rows))
            << top << " + " << rows;
    }
}

MemoryFields windowFields(const std::map<std::string, std::string>& texts) {
    MemoryFields fields;
    fields.setText(field::edLebar, "2");
    fields.setText(field::edLebarUrut, "2");
    for (const auto& [name, text] : texts) {
        fields.setText(name, text);
    }
    return fields;
}

// The band is the first row across; the whole job is every label. On TSPL a
// run of 5 on 3 across is 6 labels over 2 rows, 5 of them with bars; on ZPL
// a run of 7 is one format of two copies (^PQ2) and one of a single label:
// 9 labels over 3 rows, 7 with bars.
struct RowsCase {
    const char* name;
    PrinterLanguage language;
    const char* count;
    std::size_t labels;
    std::size_t bars;
    int rows;
};

class StockRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(StockRows, BandIsTheFirstRowAndTheJobEveryLabel) {
    const RowsCase& c = GetParam();
    const MemoryFields window = windowFields({{"edjml", c.count}, {"edkode", "8995232700427"}});
    PrinterProfile profile = tspl(k33x15x3);
    profile.language = c.language;
    const preview::LabelPreview band = preview::previewFirstLabel(window, profile);
    ASSERT_FALSE(band.image.isNull()) << band.check;
    EXPECT_EQ(band.printed->labels.size(), 3u);
    EXPECT_EQ(band.image.height(), 136);
    for (const preview::PrintedLabel& label : band.printed->labels) {
        const QImage cut =
            band.image.copy(band.paper.margin() + label.x, label.y, label.width, label.height);
        const std::vector<testing::ScannedCode> codes = testing::scanCodes(cut);
        ASSERT_EQ(codes.size(), 1u) << label.column;
        EXPECT_EQ(codes[0].data, "8995232700427");
    }
    const preview::LabelPreview whole = preview::previewJob(window, profile);
    ASSERT_TRUE(whole.printed) << whole.check;
    EXPECT_TRUE(whole.image.isNull());
    EXPECT_EQ(whole.printed->labels.size(), c.labels);
    EXPECT_EQ(whole.printed->bars.size(), c.bars);
    EXPECT_EQ(whole.printed->length, c.rows * 136);
}

INSTANTIATE_TEST_SUITE_P(Languages, StockRows,
                         ::testing::Values(RowsCase{"Tspl", PrinterLanguage::Tspl, "5", 6, 5, 2},
                                           RowsCase{"Zpl", PrinterLanguage::Zpl, "7", 9, 7, 3}),
                         [](const ::testing::TestParamInfo<RowsCase>& info) {
                             return std::string(info.param.name);
                         });

// An ESC/POS printer loaded with 50 x 30 mm labels, feeding to the next one
// after each: GS FF feeds to the next label's top, 256 dots apart (30 mm and
// the 2 mm gap), and the 50 mm roll (400 dots) lies centred on 58 mm paper,
// 8 dots left of the printed dots.
TEST(StockPreview, EscPosFeedsToTheNextLabel) {
    PrinterProfile profile = defaultProfile(58);
    profile.stock = {StockKind::Gap, 50, 30, 2, 1, 0, 0};
    profile.feedToNextLabel = true;
    using namespace std::string_literals;
    const std::string bytes =
        "\x1b@A\n\x1d\x0c"
        "B\n\x1d\x0c"s;
    const preview::LabelPreview drawn = preview::renderJob(bytes, profile);
    ASSERT_TRUE(drawn.printed) << drawn.check;
    EXPECT_EQ(drawn.paper, preview::kPaper58);
    EXPECT_EQ(drawn.printed->length, 512);
    ASSERT_EQ(drawn.printed->texts.size(), 2u);
    EXPECT_EQ(drawn.printed->texts[1].y, 256);
    std::vector<std::vector<int>> labels;
    for (const preview::PrintedLabel& l : drawn.printed->labels) {
        labels.push_back({l.row, l.x, l.y, l.width, l.height});
    }
    EXPECT_EQ(labels,
              (std::vector<std::vector<int>>{{0, -8, 0, 400, 240}, {1, -8, 256, 400, 240}}));
    const int rollLeft = preview::kPaper58.margin() - 8;
    EXPECT_EQ(drawn.image.pixelIndex(rollLeft - 1, 100), kBacking);
    EXPECT_EQ(drawn.image.pixelIndex(rollLeft, 100), kEdge);
    EXPECT_EQ(drawn.image.pixelIndex(rollLeft + 200, 100), kLabel);
    EXPECT_EQ(drawn.image.pixelIndex(rollLeft + 200, 245), kBacking);
    // Without the profile's labels GS FF is skipped, as ever.
    EXPECT_EQ(preview::renderJob(bytes, preview::kPaper58).printed->texts[1].y,
              preview::kLineSpacing);
}

// The receipt printer prints one label a row whatever columns the profile
// names: the preview lays one 33 x 15 mm label (264 dots) a row, on a roll
// of one label centred on 58 mm paper, and its check line judges that label:
// 30 + 80 + 30 dots of title, bars and digits, 17.5 mm, on 120.
TEST(StockPreview, EscPosLaysOneLabelAcross) {
    PrinterProfile profile = defaultProfile(58);
    profile.stock = k33x15x3;
    profile.feedToNextLabel = true;
    const MemoryFields window = windowFields(
        {{"edjml", "2"}, {"edkode", "9638507"}, {"cbxtipe", "EAN 8"}, {"edtinggi", "80"}});
    const preview::LabelPreview whole = preview::previewJob(window, profile);
    ASSERT_TRUE(whole.printed) << whole.check;
    // Each label's 140 dots run on into the next label: two labels each.
    std::vector<std::vector<int>> labels;
    for (const preview::PrintedLabel& l : whole.printed->labels) {
        labels.push_back({l.row, l.column, l.x, l.y, l.width, l.height});
    }
    const int left = (preview::kPaper58.width - 264) / 2 - preview::kPaper58.margin();
    EXPECT_EQ(labels, (std::vector<std::vector<int>>{{0, 0, left, 0, 264, 120},
                                                     {1, 0, left, 136, 264, 120},
                                                     {2, 0, left, 272, 264, 120},
                                                     {3, 0, left, 408, 264, 120}}));
    EXPECT_NE(whole.check.find("Isi label lebih tinggi dari label (17.5 mm > 15 mm)"),
              std::string::npos)
        << whole.check;
}

// A printer nobody set up previews exactly as before: the Paper versions
// for its roll, image, check line and all.
struct PlainCase {
    std::string name;
    int paperMm;
    preview::Paper paper;
    Page page;
    bool centred;
    std::map<std::string, std::string> fields;
};

class PlainEscPosTest : public ::testing::TestWithParam<PlainCase> {};

TEST_P(PlainEscPosTest, PreviewsAsThePaperVersions) {
    const PlainCase& c = GetParam();
    MemoryFields window = windowFields(c.fields);
    window.showPage(c.page);
    window.setChecked(menu::MenuRataTengah, c.centred);
    const PrinterProfile profile = defaultProfile(c.paperMm);
    EXPECT_EQ(check::escposPaper(profile), c.paper);

    const preview::LabelPreview first = preview::previewFirstLabel(window, profile);
    const preview::LabelPreview before = preview::previewFirstLabel(window, c.paper);
    ASSERT_FALSE(before.image.isNull());
    EXPECT_EQ(first.image, before.image);
    EXPECT_EQ(first.check, before.check);
    EXPECT_EQ(first.paper, before.paper);
    EXPECT_EQ(first.barcodePart, before.barcodePart);

    const preview::LabelPreview job = preview::previewJob(window, profile);
    const preview::LabelPreview jobBefore = preview::previewJob(window, c.paper);
    ASSERT_TRUE(job.printed && jobBefore.printed);
    EXPECT_EQ(preview::paintPaper(*job.printed, job.paper),
              preview::paintPaper(*jobBefore.printed, jobBefore.paper));
    EXPECT_EQ(job.check, jobBefore.check);
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, PlainEscPosTest,
    ::testing::Values(
        PlainCase{"Paper80", 80, preview::kPaper80, Page::Ulang, false, {{"edjml", "3"}}},
        PlainCase{"Paper58Centred",
                  58,
                  preview::kPaper58,
                  Page::Ulang,
                  true,
                  {{"edjml", "2"},
                   {"edCatatanUlang1", "Catatan"},
                   {"cbxtipe", "EAN 8"},
                   {"edkode", "9638507"}}},
        PlainCase{"Paper58Urut", 58, preview::kPaper58, Page::Urut, false, {{"edjmlUrut", "4"}}},
        PlainCase{"Paper80WrongCheckDigit",
                  80,
                  preview::kPaper80,
                  Page::Ulang,
                  false,
                  {{"edkode", "8995232700428"}}}),
    [](const auto& info) { return info.param.name; });

// Any ESC/POS job's bytes for a plain profile read as on its roll.
TEST(PlainEscPos, RendersBytesAsOnItsRoll) {
    using namespace std::string_literals;
    const std::string bytes = "\x1b@KALVOR\n\x1dh\x28\x1dk\x04TEST\0\n"s;
    for (int paperMm : {58, 80}) {
        const PrinterProfile profile = defaultProfile(paperMm);
        EXPECT_EQ(preview::renderJob(bytes, profile).image,
                  preview::renderJob(bytes, check::escposPaper(profile)).image);
    }
}

}  // namespace
}  // namespace kalvor
