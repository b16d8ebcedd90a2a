// The check against the paper: barcode widths on 58 and 80 mm paper, the
// warning about module widths, and which codes make printing ask first. Expected widths are worked
// out here from what each symbology is made of, not taken from the code under test.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "printing/check/code_check.h"
#include "printing/check/paper.h"
#include "printing/check/run_check.h"
#include "printing/check/unreadable_run.h"
#include "printing/label_run.h"
#include "tests/support/gs1_digit.h"

namespace kalvor {
namespace {

using testing::withCheckDigit;

// Narrow:wide element dots of Code 39 and Codabar as ESC/POS printers draw
// them (Epson's table for 2 to 6); 2.5 times the narrow one, rounded up,
// beyond it.
const std::map<int, int> kWide{{1, 3}, {2, 5}, {3, 8}, {4, 10}, {5, 13}, {6, 16}, {7, 18}};

struct Symbol {
    std::string codeWord;
    std::string code;
    int (*dots)(int narrow);
};

// EAN 13 and UPC-A: 95 modules; EAN 8: 67.
int ean13Dots(int narrow) {
    return 95 * narrow;
}
int ean8Dots(int narrow) {
    return 67 * narrow;
}
// "KV-1" between two '*': 6 symbols of 6 narrow and 3 wide elements, with 5
// narrow gaps.
int code39Dots(int narrow) {
    return 6 * (6 * narrow + 3 * kWide.at(narrow)) + 5 * narrow;
}
// "A40156B": the start and stop letters 4 narrow and 3 wide, the five digits
// 5 narrow and 2 wide, with 6 narrow gaps.
int codabarDots(int narrow) {
    const int wide = kWide.at(narrow);
    return 2 * (4 * narrow + 3 * wide) + 5 * (5 * narrow + 2 * wide) + 6 * narrow;
}

const std::vector<Symbol> kSymbols{
    {"ean13", "899523270042", ean13Dots}, {"ean8", "5512345", ean8Dots},
    {"upca", "03600029145", ean13Dots},   {"code39", "KV-1", code39Dots},
    {"codabar", "A40156B", codabarDots},
};

struct WidthCase {
    check::Paper paper;
    Symbol symbol;
    int narrow;
};

std::vector<WidthCase> widthCases() {
    std::vector<WidthCase> cases;
    for (const check::Paper& paper : {check::kPaper58, check::kPaper80}) {
        for (const Symbol& symbol : kSymbols) {
            for (int narrow = 1; narrow <= 7; ++narrow) {
                cases.push_back({paper, symbol, narrow});
            }
        }
    }
    return cases;
}

class WidthCheckTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthCheckTest, BarcodeWiderThanThePaperIsNamed) {
    const WidthCase& c = GetParam();
    const int dots = c.symbol.dots(c.narrow);
    const int printable = c.paper.dotsPerLine;
    std::vector<std::string> problems;
    if (dots > printable) {
        problems.push_back("Barcode lebih lebar dari kertas (" + std::to_string(dots) +
                           " titik > " + std::to_string(printable) + ")");
    }
    if (c.narrow > 6) {
        problems.push_back("Lebar " + std::to_string(c.narrow) +
                           ": kebanyakan printer hanya menerima 2-6");
    }
    std::string expected;
    for (const std::string& problem : problems) {
        expected += (expected.empty() ? "" : "; ") + problem;
    }
    const BarcodeSettings barcode =
        barcodeSettings(c.symbol.codeWord, "80", std::to_string(c.narrow));
    EXPECT_EQ(check::checkBarcode(barcode, c.symbol.code, c.paper), expected);
    const std::optional<std::string> ask =
        check::unreadableBarcode(barcode, c.symbol.code, c.paper);
    EXPECT_EQ(ask.has_value(), dots > printable);
}

INSTANTIATE_TEST_SUITE_P(Papers, WidthCheckTest, ::testing::ValuesIn(widthCases()),
                         [](const auto& info) {
                             const WidthCase& c = info.param;
                             return std::string(c.paper == check::kPaper58 ? "Mm58_" : "Mm80_") +
                                    c.symbol.codeWord + "_W" + std::to_string(c.narrow);
                         });

// Which codes make printing ask first, and why.
struct AskCase {
    std::string name;
    std::string codeWord;
    std::string code;
    std::string height;
    std::string width;
    std::optional<std::string> reason;
};

class AskTest : public ::testing::TestWithParam<AskCase> {};

TEST_P(AskTest, UnreadableBarcodeAsks) {
    const AskCase& c = GetParam();
    EXPECT_EQ(check::unreadableBarcode(barcodeSettings(c.codeWord, c.height, c.width), c.code),
              c.reason);
}

std::string wrongDigit(const std::string& digits) {
    std::string code = withCheckDigit(digits);
    code.back() = code.back() == '9' ? '0' : static_cast<char>(code.back() + 1);
    return code;
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AskTest,
    ::testing::Values(
        // Ask.
        AskCase{"WrongCheckDigit", "ean13", wrongDigit("899523270042"), "80", "3",
                std::string("Digit cek salah: seharusnya ") + testing::gs1Digit("899523270042")},
        AskCase{"TooShort", "ean8", "551234", "80", "3", "EAN 8 perlu 7 atau 8 digit (ada 6)"},
        AskCase{"Letter", "upca", "0360002914A", "80", "3",
                "Karakter \"A\" tidak bisa dicetak dalam UPC-A: dihapus dari kode"},
        AskCase{"CodabarWithoutStop", "codabar", "A123", "80", "3",
                "Codabar harus diawali dan diakhiri A, B, C atau D"},
        AskCase{"CodabarStopInside", "codabar", "A1B2B", "80", "3",
                "Codabar memakai A, B, C atau D hanya di awal dan akhir"},
        AskCase{"Code39TooLong", "code39", std::string(86, '1'), "80", "1",
                "Kode terlalu panjang untuk kertas (86 karakter > 85)"},
        AskCase{"TooWide", "ean13", "899523270042", "80", "7",
                "Barcode lebih lebar dari kertas (665 titik > 576)"},
        AskCase{"HeightZero", "ean8", "5512345", "0", "3", "Tinggi 0 diabaikan printer"},
        AskCase{"HeightSentAsZero", "ean8", "5512345", "256", "3",
                "Tinggi 256 terkirim sebagai 0, diabaikan printer"},
        AskCase{"CodeBeforeWidth", "ean13", wrongDigit("899523270042"), "0", "7",
                std::string("Digit cek salah: seharusnya ") + testing::gs1Digit("899523270042")},
        // Do not ask: the barcode scans, or printing fails on its own.
        AskCase{"Good", "ean13", withCheckDigit("899523270042"), "80", "3", std::nullopt},
        AskCase{"PrinterAddsCheckDigit", "upca", "03600029145", "80", "2", std::nullopt},
        AskCase{"ModuleWidth7Fits", "ean8", "5512345", "80", "7", std::nullopt},
        AskCase{"HeightOver255", "ean8", "5512345", "300", "3", std::nullopt},
        AskCase{"WidthOver255SentSmall", "ean8", "5512345", "80", "258", std::nullopt},
        AskCase{"EmptyCodePrintsNoBarcode", "ean13", "", "80", "3", std::nullopt},
        AskCase{"HeightThatDoesNotParse", "ean13", wrongDigit("899523270042"), "8x", "3",
                std::nullopt}),
    [](const auto& info) { return info.param.name; });

// An Urut run asks when its last number no longer fits.
TEST(AskUrut, LastNumberOfTheRunCounts) {
    MemoryFields fields;
    fields.showPage(Page::Urut);
    fields.setText(field::edLebarUrut, "3");
    fields.setText(field::edkodeUrut, "9999999999");
    fields.setText(field::edjmlUrut, "1");
    EXPECT_EQ(check::unreadableRun(shownRun(fields, fields.page())), std::nullopt);
    // The second number has 11 digits: 13 symbols of 6 x 3 + 3 x 8 dots and
    // 12 gaps of 3.
    fields.setText(field::edjmlUrut, "2");
    EXPECT_EQ(check::unreadableRun(shownRun(fields, fields.page())),
              std::optional<std::string>("Barcode lebih lebar dari kertas (" +
                                         std::to_string(13 * 42 + 12 * 3) + " titik > 576)"));
}

// A title or note longer than a line of the paper wraps where the line is
// full, mid-word: the check line names it and what a line holds (48
// characters of font A on 80 mm paper, 32 on 58 mm), as it names a barcode
// wider than the paper. The printer counts bytes.
struct LineCase {
    std::string name;
    check::Paper paper;
    std::string_view field;
    std::string text;
    std::string check;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class LongLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LongLineTest, IsNamedWithWhatALineHolds) {
    const LineCase& c = GetParam();
    MemoryFields fields;
    fields.setText(field::edLebar, "2");
    fields.setText(field::edJudulUlang, "Judul");
    fields.setText(c.field, c.text);
    EXPECT_EQ(check::runCheck(shownRun(fields, Page::Ulang), c.paper), c.check);
}

const std::string kFrisian = "SUSU KENTAL MANIS FRISIAN FLAG 370";  // 34 characters

INSTANTIATE_TEST_SUITE_P(
    Lines, LongLineTest,
    ::testing::Values(
        LineCase{"TitleOn58", check::kPaper58, field::edJudulUlang, kFrisian,
                 "Judul 1 lebih panjang dari satu baris kertas (34 huruf > 32)"},
        LineCase{"SecondTitleOn58", check::kPaper58, field::edJudulUlang2, kFrisian,
                 "Judul 2 lebih panjang dari satu baris kertas (34 huruf > 32)"},
        LineCase{"NoteOn58", check::kPaper58, field::edCatatanUlang1, kFrisian,
                 "Catatan 1 lebih panjang dari satu baris kertas (34 huruf > 32)"},
        LineCase{"ThirdNoteOn58", check::kPaper58, field::edCatatanUlang3, kFrisian,
                 "Catatan 1 lebih panjang dari satu baris kertas (34 huruf > 32)"},
        LineCase{"JustFitsOn58", check::kPaper58, field::edJudulUlang, std::string(32, 'A'), ""},
        LineCase{"OneMoreOn58", check::kPaper58, field::edJudulUlang, std::string(33, 'A'),
                 "Judul 1 lebih panjang dari satu baris kertas (33 huruf > 32)"},
        LineCase{"FitsOn80", check::kPaper80, field::edJudulUlang, kFrisian + "G", ""},
        LineCase{"BytesCount", check::kPaper58, field::edJudulUlang,
                 std::string(31, 'A') + "\u00e9",
                 "Huruf \u00e9 tercetak sebagai karakter lain; Judul 1 lebih panjang dari satu "
                 "baris kertas (33 huruf > 32)"}),
    [](const auto& info) { return info.param.name; });

TEST(AskQuestion, NamesTheReason) {
    EXPECT_EQ(check::unreadableQuestion("Tinggi 0 diabaikan printer"),
              "Barcode ini tidak akan terbaca: Tinggi 0 diabaikan printer. Tetap cetak?");
    EXPECT_EQ(check::kUnreadableCaption, "Konfirmasi");
}

}  // namespace
}  // namespace kalvor
