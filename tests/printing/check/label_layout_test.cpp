// Where a label printer's texts go and in which size: one size per text
// line for every label of a job, a title wrapped before it shrinks, a text
// no size holds cut, and the room left shared out over the label's height.
// Positions are worked out here in dots at 203 dpi: 40 x 30 mm is 320 x 240,
// 25 x 15 mm 200 x 120, a line gap 4; TSPL's fonts 2 to 5 are 12 x 20,
// 16 x 24, 24 x 32 and 32 x 48, ZPL's smallest 10 x 16; the digits under
// the bars take 20.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "printing/check/label_check.h"
#include "printing/check/label_layout.h"
#include "printing/check/unreadable_run.h"
#include "printing/label_run.h"

namespace kalvor {
namespace {

PrinterProfile profileOf(PrinterLanguage language, LabelStock stock, int dpi = 203) {
    PrinterProfile profile;
    profile.language = language;
    profile.dpi = dpi;
    profile.stock = stock;
    return profile;
}

PrinterProfile tspl(LabelStock stock, int dpi = 203) {
    return profileOf(PrinterLanguage::Tspl, stock, dpi);
}

PrinterProfile zpl(LabelStock stock) {
    return profileOf(PrinterLanguage::Zpl, stock);
}

const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
const LabelStock k25x15{StockKind::Gap, 25, 15, 2, 4, 2, 0};
const LabelStock kRoll40{StockKind::Continuous, 40, 0, 0, 1, 0, 0};

LabelRun product(std::string name, std::string price, int height = 80,
                 std::optional<int> width = std::nullopt) {
    LabelRun run;
    run.count = 1;
    run.code = "590123412345";
    run.barcode = {"ean13", height, std::nullopt};
    if (width) {
        run.barcode.width = *width;
    }
    run.titles = {std::move(name)};
    run.notes = {std::move(price)};
    return run;
}

// "24:TEH@15": a text line's font height, text and top; "|58|" the
// barcode's top.
std::string summary(const check::LabelLayout& layout, int dpi = 203) {
    std::string out;
    const auto texts = [&](const std::vector<check::LaidText>& lines) {
        for (const check::LaidText& line : lines) {
            out += std::to_string(line.font->height(dpi)) + ":" + line.text + "@" +
                   std::to_string(line.y) + " ";
        }
    };
    texts(layout.titles);
    if (layout.barcode) {
        out += "|" + std::to_string(layout.barcode->y) + "| ";
    }
    texts(layout.notes);
    return out;
}

struct JobLayoutCase {
    std::string name;
    std::vector<LabelRun> runs;
    PrinterProfile profile;
    check::LineOrder order;
    std::vector<std::string> labels;  // each run's first label, as summary writes it
};

void PrintTo(const JobLayoutCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<JobLayoutCase> jobLayoutCases() {
    const LabelRun longName = product("KOPI KAPAL API SPECIAL MIX", "Rp 13.000");
    const LabelRun shortName = product("TEH", "Rp 3.500");
    return {
        // The long name wraps in font 3 (20 cells a line); the short one
        // takes the same size. The price is in font 5. 52 + 4 + 100 + 4 + 48
        // = 208 dots of 240: 8 above each part and below the last; the
        // short label's 180 leave 15.
        {"AProductListKeepsOneSizePerLine",
         {longName, shortName},
         tspl(k40x30),
         check::LineOrder::PriceFirst,
         {"24:KOPI KAPAL API@8 24:SPECIAL MIX@36 |72| 48:Rp 13.000@184 ",
          "24:TEH@15 |58| 48:Rp 3.500@177 "}},
        // Alone each label took the largest size all its texts fit: the short
        // name and its price in font 5, the long one in font 2.
        {"AJobOfTheShortNameAlone",
         {shortName},
         tspl(k40x30),
         check::LineOrder::PriceFirst,
         {"48:TEH@9 |70| 48:Rp 3.500@183 "}},
        // 15 characters are 360 dots in font 4: "TOLVAN" and "SOFTWARE" on two
        // lines of it rather than one of font 3. In font 5 the label would be
        // 256 dots tall.
        {"ATitleWrapsBeforeItShrinks",
         {product("TOLVAN SOFTWARE", "Rp 13.000")},
         tspl(k40x30),
         check::LineOrder::Even,
         {"32:TOLVAN@8 32:SOFTWARE@44 |88| 32:Rp 13.000@200 "}},
        // A roll grows with its content: nothing to share out.
        {"ARollIsNotSpread",
         {product("TEH", "Rp 3.500")},
         tspl(kRoll40),
         check::LineOrder::Even,
         {"48:TEH@0 |52| 48:Rp 3.500@156 "}},
        // 20 cells of ZPL's smallest font a line: the name keeps 34
        // characters on two lines, 16 + 4 + 16, the barcode of Tinggi 40 60,
        // the price 16: 120 dots, the label's height. A larger price would
        // take the name's second line.
        {"ANameNoSizeHoldsIsCut",
         {product("KOPI KAPAL API SPECIAL MIX 165 GRAM SACHET", "Rp 13.000", 40, 1)},
         zpl(k25x15),
         check::LineOrder::PriceFirst,
         {"16:KOPI KAPAL API@0 16:SPECIAL MIX 165 GRAM@20 |40| 16:Rp 13.000@104 "}},
    };
}

class JobLayout : public ::testing::TestWithParam<JobLayoutCase> {};

TEST_P(JobLayout, PlacesEachLabelInTheJobsSizes) {
    const JobLayoutCase& c = GetParam();
    const check::LineFonts fonts = check::jobFonts(c.runs, c.profile, c.order);
    std::vector<std::string> labels;
    for (const LabelRun& run : c.runs) {
        labels.push_back(summary(check::labelLayout(run, run.code, c.profile, fonts)));
    }
    EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobLayout, ::testing::ValuesIn(jobLayoutCases()),
                         [](const auto& info) { return info.param.name; });

TEST(JobLayoutCut, NamesWhatIsCutAndPrintsTheLabel) {
    const LabelRun run = product("KOPI KAPAL API SPECIAL MIX 165 GRAM SACHET", "Rp 13.000", 40, 1);
    const check::LabelLayout layout = check::labelLayout(run, run.code, zpl(k25x15));
    ASSERT_EQ(layout.cuts.size(), 1u);
    EXPECT_TRUE(layout.cuts[0].title);
    EXPECT_EQ(layout.cuts[0].index, 0u);
    EXPECT_EQ(layout.cuts[0].kept, 34u);
    EXPECT_EQ(check::labelCheck(run, zpl(k25x15)), "Judul 1 dipotong: 34 huruf");
    EXPECT_EQ(check::unreadableRun(run, zpl(k25x15)), std::nullopt);
}

// A text of several bytes a character is never cut inside one: 45 "é" are
// 90 bytes; TSPL sent UTF-8 counts a byte a cell, 25 of font 1's a line.
TEST(JobLayoutCut, KeepsWholeCharacters) {
    std::string accents;
    for (int i = 0; i < 45; ++i) {
        accents += "\xC3\xA9";
    }
    LabelRun run = product(accents, "");
    run.notes.clear();
    PrinterProfile profile = tspl(k25x15);
    profile.codePage = CodePage::Utf8;
    const check::LabelLayout layout = check::labelLayout(run, run.code, profile);
    for (const check::LaidText& line : layout.titles) {
        EXPECT_EQ(line.text.size() % 2, 0u) << line.text;
    }
}

struct NarrowCase {
    std::string name;
    PrinterProfile profile;
    std::optional<int> width;  // Lebar; none: the default
    int fitting;
    std::string check;
    std::optional<int> proposed;  // what choosing the stock offers to set Lebar to
};

void PrintTo(const NarrowCase& c, std::ostream* out) {
    *out << c.name;
}

// EAN 13 is 95 modules and 18 of quiet zone: 226 dots at the default 2,
// 28.3 mm, on a 25 mm label of 200 dots; 113 at 1. At 300 dpi the label is
// 295 dots, the default 3 gives 339 (28.7 mm), 2 gives 226.
std::vector<NarrowCase> narrowCases() {
    return {
        {"Default203", tspl(k25x15), std::nullopt, 1,
         "Barcode lebih lebar dari label (28.3 mm > 25 mm): kecilkan Lebar ke 1", 1},
        {"Default300", tspl(k25x15, 300), std::nullopt, 2,
         "Barcode lebih lebar dari label (28.7 mm > 25 mm): kecilkan Lebar ke 2", 2},
        {"Zpl", zpl(k25x15), std::nullopt, 1,
         "Barcode lebih lebar dari label (28.3 mm > 25 mm): kecilkan Lebar ke 1", 1},
        {"AlreadyFits", tspl(k25x15), 1, 1, "", std::nullopt},
        {"WideLabel", tspl(k40x30), std::nullopt, 2, "", std::nullopt},
    };
}

class FittingNarrow : public ::testing::TestWithParam<NarrowCase> {};

TEST_P(FittingNarrow, SaysTheModuleWidthThatFits) {
    const NarrowCase& c = GetParam();
    LabelRun run = product("", "", 40, c.width);
    run.titles.clear();
    run.notes.clear();
    EXPECT_EQ(check::fittingNarrow(run, run.code, c.profile), c.fitting);
    EXPECT_EQ(check::labelCheck(run, c.profile), c.check);
    EXPECT_EQ(check::narrowerToPropose(run, c.profile), c.proposed);
}

INSTANTIATE_TEST_SUITE_P(Ean13On25mm, FittingNarrow, ::testing::ValuesIn(narrowCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
