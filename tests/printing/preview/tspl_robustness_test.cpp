// Malformed TSPL jobs never crash the preview: lines made of pieces of real
// commands with random parameters, and every cut-off prefix of a real job,
// all seeded and bounded. The reader draws them or refuses them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "printing/preview/paper_painter.h"
#include "printing/preview/tspl_printer_model.h"
#include "printing/preview/tspl_reader.h"

namespace kalvor {
namespace {

constexpr int kShortStock = 20000;  // keeps each image small

PrinterProfile threeAcross() {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = {StockKind::Gap, 33, 15, 2, 3, 2, 0};
    return profile;
}

// Read and refused, or too long; nothing else may fail, and whatever is
// printed lies within SIZE's width and the stock.
void expectReadable(const std::string& bytes) {
    preview::TsplJob job;
    try {
        job = preview::readTsplJob(bytes, threeAcross(), 1000, kShortStock);
    } catch (const preview::TsplRefused&) {
        return;
    } catch (const preview::PaperTooLong&) {
        return;
    }
    const preview::PrintedPaper& printed = job.printed;
    ASSERT_LE(printed.length, kShortStock);
    for (const preview::PrintedBars& bars : printed.bars) {
        for (const check::BarSpan& bar : bars.drawn.bars) {
            EXPECT_GE(bars.x + bar.x, 0);
            EXPECT_LE(bars.x + bar.x + bar.width, job.stockWidth);
        }
        EXPECT_LE(bars.y + bars.height, printed.length);
    }
    for (const preview::PrintedText& text : printed.texts) {
        EXPECT_GE(text.x, 0);
        EXPECT_LE(text.x + static_cast<int>(text.cells.size()) * text.cellWidth, job.stockWidth);
    }
    const preview::Paper paper = preview::stockPaper(job.stockWidth);
    const QImage image = preview::paintPaper(printed, paper);
    EXPECT_EQ(image.height(), printed.length);
}

std::string pick(std::mt19937& random, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

TEST(TsplRobustness, RandomCommandSoup) {
    const std::vector<std::string> words{"SIZE",   "GAP",  "BLINE",  "DIRECTION", "REFERENCE",
                                         "SHIFT",  "CLS",  "TEXT",   "BARCODE",   "PRINT",
                                         "OFFSET", "size", "QRCODE", ""};
    const std::vector<std::string> parameters{"0",
                                              "1",
                                              "-5",
                                              "3",
                                              "10",
                                              "99999999999",
                                              "2 mm",
                                              "40 mm",
                                              "0.5",
                                              "dot",
                                              "\"1\"",
                                              "\"5\"",
                                              "\"9\"",
                                              "\"EAN13\"",
                                              "\"39\"",
                                              "\"CODA\"",
                                              "\"UPCA\"",
                                              "\"EAN8\"",
                                              "\"899523270042\"",
                                              "\"A40156B\"",
                                              "\"K1 $\"",
                                              "\"\"",
                                              "\"",
                                              "x",
                                              "300"};
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> count(0, 10);
    std::uniform_int_distribution<int> lines(1, 40);
    for (int run = 0; run < 300; ++run) {
        std::string bytes = "SIZE 103 mm,15 mm\r\nGAP 2 mm,0\r\n";
        for (int line = lines(random); line > 0; --line) {
            bytes += pick(random, words) + " ";
            for (int p = count(random); p > 0; --p) {
                bytes += pick(random, parameters) + (p > 1 ? "," : "");
            }
            bytes += count(random) > 2 ? "\r\n" : "\n";
        }
        SCOPED_TRACE(bytes);
        expectReadable(bytes);
    }
}

TEST(TsplRobustness, EveryPrefixOfARealJob) {
    const std::string bytes =
        "SIZE 103 mm,15 mm\r\nGAP 2 mm,0\r\nDIRECTION 1\r\nCLS\r\n"
        "TEXT 24,4,\"2\",0,1,1,\"TOKO \\[\"]KALVOR\\[\"]\"\r\n"
        "BARCODE 24,28,\"EAN13\",60,2,0,2,2,\"899523270042\"\r\n"
        "BARCODE 304,28,\"CODA\",60,1,0,2,5,\"A40156B\"\r\nPRINT 2,2\r\n";
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        expectReadable(bytes.substr(0, length));
    }
}

}  // namespace
}  // namespace kalvor
