// ESC/POS on label stock: the two choices of a printer's profile as literal
// bytes (GS FF 1D 0C after each label, GS V 66 0 1D 56 42 00 after the
// job, as Epson's ESC/POS reference gives them), and a printer nobody set
// up printing exactly the program's ESC/POS bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/escpos_labels.h"
#include "printing/languages/profile_job.h"
#include "printing/product_job.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

using testing::hex;

LabelRun twoLabels() {
    LabelRun run;
    run.count = 2;
    run.code = "KV-1";
    run.barcode = {"code39", 80, std::nullopt};
    run.spacing = 1;
    return run;
}

// GS h 80, GS H "2", GS k 4 "KV-1" NUL, ESC a 0.
const std::string kLabel = hex("1D 68 50 1D 48 32 1D 6B 04") + "KV-1" + hex("00 1B 61 00");
const std::string kFeed = hex("1D 0C");
const std::string kCut = hex("1D 56 42 00");

PrinterProfile onLabels(bool feed, bool cut) {
    PrinterProfile profile;
    profile.stock = {StockKind::Gap, 40, 30, 2, 1, 0, 0};
    profile.feedToNextLabel = feed;
    profile.cutAtEnd = cut;
    return profile;
}

struct StockCase {
    std::string name;
    PrinterProfile profile;
    std::string bytes;
};

void PrintTo(const StockCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<StockCase> stockCases() {
    return {
        {"NeitherIsTodaysBytes", onLabels(false, false), kLabel + "\r\n" + kLabel + "\r\n"},
        {"FeedReplacesTheBlankLines", onLabels(true, false), kLabel + kFeed + kLabel + kFeed},
        {"CutAfterTheJob", onLabels(false, true), kLabel + "\r\n" + kLabel + "\r\n" + kCut},
        {"Both", onLabels(true, true), kLabel + kFeed + kLabel + kFeed + kCut},
        {"FeedOnARollFeedsTheBlankLines",
         [] {
             PrinterProfile profile = defaultProfile(80);
             profile.feedToNextLabel = true;
             return profile;
         }(),
         kLabel + "\r\n" + kLabel + "\r\n"},
        {"NobodySetUpThePrinter", defaultProfile(58), kLabel + "\r\n" + kLabel + "\r\n"},
    };
}

class EscPosStock : public ::testing::TestWithParam<StockCase> {};

TEST_P(EscPosStock, IsTheLiteralBytes) {
    EXPECT_EQ(composedJob(twoLabels(), GetParam().profile), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Choices, EscPosStock, ::testing::ValuesIn(stockCases()),
                         [](const auto& info) { return info.param.name; });

TEST(EscPosStockNumbers, SpacingThatDoesNotParseStillFails) {
    LabelRun run = twoLabels();
    run.spacing = InvalidNumber("z", field::edSpasi);
    EXPECT_THROW(composedJob(run, onLabels(true, false)), InvalidNumber);
}

// A product list cuts once, after its last label.
TEST(EscPosStockProductList, CutsOnceAtTheEnd) {
    MemoryFields page;
    page.setText(field::cbxtipe, "Code 39");
    page.setText(field::edtinggi, "80");
    page.setText(field::edLebar, "0");
    page.setText(field::edSpasi, "0");
    page.setText(field::edJudulUlang, "");
    const std::vector<ProductRow> rows{
        testing::productRow("KV-1", std::nullopt, std::nullopt, "1"),
        testing::productRow("KV-1", std::nullopt, std::nullopt, "1"),
    };
    EXPECT_EQ(composedProductList(page, rows, onLabels(false, true)),
              composedProductList(page, rows) + kCut);
    EXPECT_EQ(composedProductList(page, rows, defaultProfile(80)), composedProductList(page, rows));
}

}  // namespace
}  // namespace kalvor
