// Labels drawn by the preview are read back by zbar: what the scanner reads is
// the code that was sent, with its check digit, for every symbology, both
// alignments and a range of module widths and bar heights.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/preview/label_preview.h"
#include "tests/support/gs1_digit.h"
#include "zbar_reader.h"

namespace kalvor {
namespace {

using testing::withCheckDigit;

struct Code {
    std::string label;  // for the test name
    Page page;
    std::string symbology;  // as the Ulang drop-down shows it
    std::string code;       // what the user types
    std::string zbarName;
    std::string scanned;  // what a scanner reads
};

struct Size {
    std::string width;  // "" sends no GS w: the printer's own width
    std::string height;
};

struct ScanCase {
    Code code;
    bool centred;
    Size size;
};

std::vector<Code> codes() {
    return {
        {"Ean13Full", Page::Ulang, "EAN 13", "8995232700427", "EAN-13", "8995232700427"},
        {"Ean13NoCheckDigit", Page::Ulang, "EAN 13", "400638133393", "EAN-13",
         withCheckDigit("400638133393")},
        {"Ean8Full", Page::Ulang, "EAN 8", withCheckDigit("5512345"), "EAN-8",
         withCheckDigit("5512345")},
        {"Ean8NoCheckDigit", Page::Ulang, "EAN 8", "9638507", "EAN-8", withCheckDigit("9638507")},
        {"UpcaFull", Page::Ulang, "UPC-A", withCheckDigit("07250004211"), "UPC-A",
         withCheckDigit("07250004211")},
        {"UpcaNoCheckDigit", Page::Ulang, "UPC-A", "03600029145", "UPC-A",
         withCheckDigit("03600029145")},
        {"Code39", Page::Ulang, "Code 39", "K1 $", "CODE-39", "K1 $"},
        {"Codabar", Page::Ulang, "Codabar", "A40156B", "Codabar", "A40156B"},
        {"UrutNumber", Page::Urut, "Code 39", "000123", "CODE-39", "123"},
    };
}

// Widths and heights in pairs: every width meets a different height.
const std::vector<Size> kSizes{{"", "80"},  {"2", "12"},  {"3", "255"},
                               {"4", "40"}, {"5", "120"}, {"6", "60"}};

// The printers' narrow:wide element dots for Code 39 and Codabar.
int wideDots(int narrow) {
    const std::map<int, int> documented{{2, 5}, {3, 8}, {4, 10}, {5, 13}, {6, 16}};
    return documented.at(narrow);
}

// The printed width in dots, from what each symbology is made of: EAN 13 and
// UPC-A are 95 modules, EAN 8 67; a Code 39 character (the two '*' too) is 6
// narrow and 3 wide elements; a Codabar digit, '-' or '$' is 5 narrow and 2
// wide, the other characters and the start and stop letters 4 narrow and 3
// wide; characters of both are parted by a narrow gap.
int expectedDots(const Code& code, int narrow) {
    if (code.zbarName == "EAN-13" || code.zbarName == "UPC-A") {
        return 95 * narrow;
    }
    if (code.zbarName == "EAN-8") {
        return 67 * narrow;
    }
    const int wide = wideDots(narrow);
    const std::string& data = code.zbarName == "CODE-39" ? code.scanned : code.code;
    int dots = 0;
    int symbols = 0;
    const auto add = [&](int narrows, int wides) {
        dots += narrows * narrow + wides * wide;
        ++symbols;
    };
    if (code.zbarName == "CODE-39") {
        add(6, 3);
        for (std::size_t i = 0; i < data.size(); ++i) {
            add(6, 3);
        }
        add(6, 3);
    } else {
        for (char c : data) {
            const bool twoWide = (c >= '0' && c <= '9') || c == '-' || c == '$';
            twoWide ? add(5, 2) : add(4, 3);
        }
    }
    return dots + (symbols - 1) * narrow;
}

// Leftmost and rightmost dark pixel of a row.
std::pair<int, int> inkSpan(const QImage& image, int y) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

std::vector<ScanCase> scanCases() {
    std::vector<ScanCase> cases;
    for (const Code& code : codes()) {
        for (bool centred : {false, true}) {
            for (const Size& size : kSizes) {
                cases.push_back({code, centred, size});
            }
        }
    }
    return cases;
}

MemoryFields labelFields(const ScanCase& c) {
    MemoryFields fields;
    fields.showPage(c.code.page);
    fields.setChecked(menu::MenuRataTengah, c.centred);
    if (c.code.page == Page::Urut) {
        fields.setText(field::edkodeUrut, c.code.code);
        fields.setText(field::edLebarUrut, c.size.width);
        fields.setText(field::edtinggiUrut, c.size.height);
    } else {
        fields.setText(field::cbxtipe, c.code.symbology);
        fields.setMaxLength(field::edkode, 25);
        fields.setText(field::edkode, c.code.code);
        fields.setText(field::edLebar, c.size.width);
        fields.setText(field::edtinggi, c.size.height);
    }
    return fields;
}

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, ScannerReadsTheCodeSent) {
    const ScanCase& c = GetParam();
    const preview::LabelPreview label = preview::previewFirstLabel(labelFields(c));
    ASSERT_FALSE(label.image.isNull()) << label.check;
    EXPECT_EQ(label.check, "");

    const std::vector<testing::ScannedCode> scanned = testing::scanCodes(label.image);
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(scanned[0].symbology, c.code.zbarName);
    EXPECT_EQ(scanned[0].data, c.code.scanned);

    ASSERT_EQ(label.printed->bars.size(), 1u);
    const preview::PrintedBars& bars = label.printed->bars[0];
    const auto [first, last] = inkSpan(label.image, bars.y + bars.height / 2);
    const int narrow = c.size.width.empty() ? 3 : std::stoi(c.size.width);
    EXPECT_EQ(last - first + 1, expectedDots(c.code, narrow));
}

std::string scanName(const ::testing::TestParamInfo<ScanCase>& info) {
    const ScanCase& c = info.param;
    return c.code.label + (c.centred ? "_Centre" : "_Left") + "_W" +
           (c.size.width.empty() ? "Default" : c.size.width) + "_H" + c.size.height;
}

INSTANTIATE_TEST_SUITE_P(Labels, ScanTest, ::testing::ValuesIn(scanCases()), scanName);

// A wrong check digit is printed as given: the bars are there, no scanner reads them.
TEST(ScanWrongCheckDigit, PrintedBarsDoNotScan) {
    const std::vector<std::pair<std::string, std::string>> rightCodes{
        {"EAN 13", withCheckDigit("899523270042")},
        {"EAN 8", withCheckDigit("5512345")},
        {"UPC-A", withCheckDigit("03600029145")},
    };
    for (const auto& [symbology, right] : rightCodes) {
        std::string wrong = right;
        wrong.back() = right.back() == '9' ? '0' : static_cast<char>(right.back() + 1);
        MemoryFields fields;
        fields.setText(field::cbxtipe, symbology);
        fields.setText(field::edkode, wrong);
        fields.setText(field::edLebar, "3");
        const preview::LabelPreview label = preview::previewFirstLabel(fields);
        ASSERT_FALSE(label.image.isNull()) << symbology;
        EXPECT_TRUE(testing::scanCodes(label.image).empty()) << symbology;
        EXPECT_EQ(label.check, std::string("Digit cek salah: seharusnya ") + right.back())
            << symbology;
    }
}

}  // namespace
}  // namespace kalvor
