// The number a TSPL printer prints, as the check line and the question name
// it, against zbar: the bars of the data the job sends (EAN and UPC without
// their check digit, completed by zint as the printer completes them) are
// drawn with their quiet zones and read back.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "printing/check/barcode_bars.h"
#include "printing/check/label_layout.h"
#include "tests/printing/preview/zbar_reader.h"

namespace kalvor {
namespace {

struct PrintedCase {
    std::string name;
    std::string codeWord;
    std::string typed;
    std::string printed;  // what the label check says prints
};

void PrintTo(const PrintedCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<PrintedCase> printedCases() {
    return {
        {"Ean13WithoutCheckDigit", "ean13", "590123412345", "5901234123457"},
        {"Ean13WrongCheckDigit", "ean13", "5901234123450", "5901234123457"},
        {"Ean8WrongCheckDigit", "ean8", "55123450", "55123457"},
        {"UpcAWithoutCheckDigit", "upca", "03600029145", "036000291452"},
        {"Code39", "code39", "KV-1", "KV-1"},
        {"Codabar", "codabar", "A40156B", "A40156B"},
    };
}

// Four pixels a module, forty rows, white around: a clean print of the bars.
QImage drawn(const std::vector<bool>& modules, const Symbology& symbology) {
    constexpr int kScale = 4;
    const int quiet = (symbology.quietLeft + 10) * kScale;
    QImage image(static_cast<int>(modules.size()) * kScale + 2 * quiet, 40,
                 QImage::Format_Grayscale8);
    image.fill(255);
    for (std::size_t m = 0; m < modules.size(); ++m) {
        if (!modules[m]) {
            continue;
        }
        for (int x = 0; x < kScale; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                image.setPixel(quiet + static_cast<int>(m) * kScale + x, y, qRgb(0, 0, 0));
            }
        }
    }
    return image;
}

class PrintedNumber : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedNumber, IsWhatAScannerReadsOfTheSentData) {
    const PrintedCase& c = GetParam();
    const Symbology& symbology = *symbologyByCodeWord(c.codeWord);
    const std::string sent = check::tsplData(symbology, c.typed);
    ASSERT_EQ(check::tsplPrinted(symbology, c.typed), c.printed);

    const auto codes =
        testing::scanCodes(drawn(check::barcodeBars(symbology, sent).modules, symbology));

    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes.front().data, c.printed);
}

INSTANTIATE_TEST_SUITE_P(Symbologies, PrintedNumber, ::testing::ValuesIn(printedCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
