// Malformed ZPL jobs never crash the preview: formats made of pieces of real
// commands with random parameters, and every cut-off prefix of a real job,
// all seeded and bounded. The reader draws them or refuses them.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "definition/label_fields.h"
#include "definition/memory_fields.h"
#include "printing/label_run.h"
#include "printing/languages/profile_job.h"
#include "printing/preview/paper_painter.h"
#include "printing/preview/tspl_printer_model.h"
#include "printing/preview/zpl_reader.h"

namespace kalvor {
namespace {

constexpr int kShortStock = 20000;  // keeps each image small

PrinterProfile threeAcross() {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Zpl;
    profile.stock = {StockKind::Gap, 33, 15, 2, 3, 2, 0};
    return profile;
}

// Read and refused, or too long; nothing else may fail, and whatever is
// printed lies within the image's width and the stock.
void expectReadable(const std::string& bytes) {
    preview::ZplJob job;
    try {
        job = preview::readZplJob(bytes, threeAcross(), 1000, kShortStock);
    } catch (const preview::ZplRefused&) {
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

TEST(ZplRobustness, RandomCommandSoup) {
    const std::vector<std::string> commands{"^XA", "^XZ", "^PW", "^LL", "^LH", "^MN", "^PQ", "^FO",
                                            "^FD", "^FS", "^FH", "^BY", "^BE", "^B8", "^BU", "^B3",
                                            "^BK", "^A0", "^AD", "^FB", "^CI", "^FX", "^BC", "~JA",
                                            "^F",  "^",   "^xa", "^fo", "^a0"};
    const std::vector<std::string> parameters{
        "0",   "1",  "-5", "3",        "10",  "99999999999", "N",    "Y",
        "R",   "M",  "C",  "2.5",      "3.5", "40156",       "KV-1", "590123412345",
        "_5E", "_G", "",   "\xC3\xA9", "300", "32000"};
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> count(0, 6);
    std::uniform_int_distribution<int> pieces(1, 40);
    for (int run = 0; run < 300; ++run) {
        std::string bytes = "^XA";
        for (int piece = pieces(random); piece > 0; --piece) {
            bytes += pick(random, commands);
            for (int p = count(random); p > 0; --p) {
                bytes += pick(random, parameters) + (p > 1 ? "," : "");
            }
            if (count(random) > 4) {
                bytes += "\r\n";
            }
        }
        SCOPED_TRACE(bytes);
        expectReadable(bytes);
    }
}

// A real job: the writer's three-across label of two titles with '^', '~'
// and '_', an EAN 13 and a note, five of them.
std::string realJob() {
    LabelRun run;
    run.count = 5;
    run.code = "899523270042";
    run.barcode = {"ean13", 40, std::nullopt};
    run.titles = {"TOKO ^KALVOR~", "Kopi_Susu \xC3\xA9"};
    run.notes = {"Rp 5.000"};
    run.centred = true;
    return composedJob(run, threeAcross());
}

TEST(ZplRobustness, EveryPrefixOfARealJob) {
    const std::string bytes = realJob();
    ASSERT_NO_THROW(preview::readZplJob(bytes, threeAcross()));
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        SCOPED_TRACE(length);
        expectReadable(bytes.substr(0, length));
    }
}

}  // namespace
}  // namespace kalvor
