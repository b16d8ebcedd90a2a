// The check line under the preview, for codes the printer prints well, prints
// wrongly or refuses. Expected check digits come from the test's own GS1 rule.
#include "printing/check/code_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/number_text.h"
#include "tests/support/gs1_digit.h"

namespace kalvor {
namespace {

using testing::gs1Digit;
using testing::withCheckDigit;

// The code with its last digit replaced by a wrong one.
std::string wrongDigit(const std::string& digits) {
    std::string code = withCheckDigit(digits);
    code.back() = code.back() == '9' ? '0' : static_cast<char>(code.back() + 1);
    return code;
}

// A printed Code 39 of `characters` data characters: each of them and the
// two '*' has 6 narrow and 3 wide elements, with a narrow gap between
// characters; wide elements at the printers' 3:8 for module width 3, 2.5
// times the narrow one rounded up at width 1.
int code39Dots(int characters, int narrow, int wide) {
    const int symbols = characters + 2;
    return symbols * (6 * narrow + 3 * wide) + (symbols - 1) * narrow;
}

std::string rightDigitText(const std::string& digits) {
    return std::string("Digit cek salah: seharusnya ") + gs1Digit(digits);
}

struct CheckCase {
    std::string name;
    std::string codeWord;
    std::string code;
    std::string height;
    std::string width;
    std::string expected;
};

std::vector<CheckCase> checkCases() {
    return {
        // Printed well.
        {"Ean13WithCheckDigit", "ean13", withCheckDigit("899523270042"), "80", "3", ""},
        {"Ean13PrinterAddsCheckDigit", "ean13", "899523270042", "80", "3", ""},
        {"Ean8WithCheckDigit", "ean8", withCheckDigit("5512345"), "80", "", ""},
        {"Ean8PrinterAddsCheckDigit", "ean8", "5512345", "80", "0", ""},
        {"UpcaWithCheckDigit", "upca", withCheckDigit("03600029145"), "80", "2", ""},
        {"UpcaPrinterAddsCheckDigit", "upca", "03600029145", "80", "2", ""},
        {"Code39EverySymbol", "code39", "AZ09 -.$/+%", "80", "2", ""},
        {"CodabarWithStartAndStop", "codabar", "A12-3:4$5/6.7+B", "80", "2", ""},
        {"HeightAndWidthAtTheirLimits", "ean8", "5512345", "255", "8",
         "Lebar 8: kebanyakan printer hanya menerima 2-6"},
        {"Ean13WidestThatFits", "ean13", "899523270042", "80", "6", ""},
        // Wrong length: the printer prints nothing.
        {"Ean13TooShort", "ean13", "89952327004", "80", "3",
         "EAN 13 perlu 12 atau 13 digit (ada 11)"},
        {"Ean13TooLong", "ean13", "89952327004271", "80", "3",
         "EAN 13 perlu 12 atau 13 digit (ada 14)"},
        {"Ean8TooShort", "ean8", "551234", "80", "3", "EAN 8 perlu 7 atau 8 digit (ada 6)"},
        {"Ean8TooLong", "ean8", "551234567", "80", "3", "EAN 8 perlu 7 atau 8 digit (ada 9)"},
        {"UpcaTooShort", "upca", "0360002914", "80", "3", "UPC-A perlu 11 atau 12 digit (ada 10)"},
        {"UpcaTooLong", "upca", "0360002914521", "80", "3",
         "UPC-A perlu 11 atau 12 digit (ada 13)"},
        {"Code39LongestThatEncodes", "code39", std::string(85, '1'), "80", "1",
         "Barcode lebih lebar dari kertas (" + std::to_string(code39Dots(85, 1, 3)) +
             " titik > 576)"},
        {"Code39TooLong", "code39", std::string(86, '1'), "80", "1",
         "Kode terlalu panjang untuk kertas (86 karakter > 85)"},
        {"CodabarStartAndStopOnly", "codabar", "AB", "80", "3",
         "Kode terlalu pendek untuk Codabar (2 karakter < 3)"},
        {"CodabarTooLong", "codabar", "A" + std::string(59, '1') + "B", "80", "1",
         "Kode terlalu panjang untuk kertas (61 karakter > 60)"},
        // Wrong check digit: printed, unreadable.
        {"Ean13WrongCheckDigit", "ean13", wrongDigit("899523270042"), "80", "3",
         rightDigitText("899523270042")},
        {"Ean8WrongCheckDigit", "ean8", wrongDigit("5512345"), "80", "3",
         rightDigitText("5512345")},
        {"UpcaWrongCheckDigit", "upca", wrongDigit("03600029145"), "80", "3",
         rightDigitText("03600029145")},
        {"UpcaCheckDigitIsNotEan13s", "upca", "036000291450", "80", "3",
         rightDigitText("03600029145")},
        // Characters the symbology cannot encode.
        {"Ean13Letter", "ean13", "89952327004A7", "80", "3",
         "Karakter \"A\" tidak bisa dicetak dalam EAN 13: dihapus dari kode"},
        {"UpcaSpace", "upca", "03600 029145", "80", "3",
         "Karakter \" \" tidak bisa dicetak dalam UPC-A: dihapus dari kode"},
        {"Code39LowerCase", "code39", "KVa1", "80", "3",
         "Karakter \"a\" tidak bisa dicetak dalam Code 39: dihapus dari kode"},
        {"Code39Asterisk", "code39", "*KV1*", "80", "3",
         "Karakter \"*\" tidak bisa dicetak dalam Code 39: dihapus dari kode"},
        {"Code39WholeUtf8Character", "code39", "CAF\xC3\x89", "80", "3",
         "Karakter \"\xC3\x89\" tidak bisa dicetak dalam Code 39: dihapus dari kode"},
        {"CodabarLetterOutsideItsSet", "codabar", "A12E3B", "80", "3",
         "Karakter \"E\" tidak bisa dicetak dalam Codabar: dihapus dari kode"},
        // Printer commands: each character named once, in the order it comes.
        {"Code39ZplFormat", "code39", "KV^XZ^XA^PQ999^XZ", "80", "3",
         "Karakter \"^\" tidak bisa dicetak dalam Code 39: dihapus dari kode"},
        {"Code39ZplTilde", "code39", "KV~JA", "80", "3",
         "Karakter \"~\" tidak bisa dicetak dalam Code 39: dihapus dari kode"},
        {"Ean13ZplReset", "ean13", "1^FS^XZ^XA^JUF^XZ", "80", "3",
         "Karakter \"^\", \"F\", \"S\", \"X\", \"Z\", \"A\", \"J\", \"U\" tidak bisa "
         "dicetak dalam EAN 13: dihapus dari kode"},
        {"Code39TsplQuote", "code39", "1\"PRINT 999\"", "80", "3",
         "Karakter \"\"\" tidak bisa dicetak dalam Code 39: dihapus dari kode"},
        {"CodabarWithoutStartAndStop", "codabar", "12345", "80", "3",
         "Codabar harus diawali dan diakhiri A, B, C atau D"},
        {"CodabarWithoutStop", "codabar", "A12345", "80", "3",
         "Codabar harus diawali dan diakhiri A, B, C atau D"},
        {"CodabarStartStopInside", "codabar", "A12B34B", "80", "3",
         "Codabar memakai A, B, C atau D hanya di awal dan akhir"},
        // Wider than the 576 dots of a line.
        {"Ean13TooWide", "ean13", "899523270042", "80", "7",
         "Barcode lebih lebar dari kertas (665 titik > 576); Lebar 7: kebanyakan printer hanya "
         "menerima 2-6"},
        {"Ean8TooWide", "ean8", "5512345", "80", "9",
         "Barcode lebih lebar dari kertas (603 titik > 576); Lebar 9: kebanyakan printer hanya "
         "menerima 2-6"},
        {"Code39TooWideAtDefaultWidth", "code39", "KALVOR-PRODUK", "80", "",
         "Barcode lebih lebar dari kertas (" + std::to_string(code39Dots(13, 3, 8)) +
             " titik > 576)"},
        // Sizes the printer gets as their low 8 bits only.
        {"HeightZero", "ean8", "5512345", "0", "3", "Tinggi 0 diabaikan printer"},
        {"HeightOver255", "ean8", "5512345", "300", "3", "Tinggi 300 dicetak 44 titik (maks. 255)"},
        {"Height256SendsZero", "ean8", "5512345", "256", "3",
         "Tinggi 256 terkirim sebagai 0, diabaikan printer"},
        {"NegativeHeight", "ean8", "5512345", "-5", "3", "Tinggi -5 dicetak 251 titik (maks. 255)"},
        {"WidthDoubleZero", "ean8", "5512345", "80", "00", "Lebar 0 diabaikan printer"},
        {"WidthOver255", "ean8", "5512345", "80", "258",
         "Lebar 258 dicetak 2 titik per modul (maks. 255)"},
        {"WidthOver255AndTooWide", "ean13", "899523270042", "80", "300",
         "Lebar 300 dicetak 44 titik per modul (maks. 255); Barcode lebih lebar dari kertas "
         "(4180 titik > 576)"},
        {"EveryProblemInOrder", "ean13", wrongDigit("899523270042"), "300", "7",
         rightDigitText("899523270042") +
             "; Tinggi 300 dicetak 44 titik (maks. 255); Barcode lebih lebar dari kertas (665 "
             "titik > 576); Lebar 7: kebanyakan printer hanya menerima 2-6"},
        // No barcode at all.
        {"EmptyCode", "ean13", "", "x", "y", "Kode kosong: label dicetak tanpa barcode"},
        {"UnknownCodeWord", "qr", "123", "80", "3", "Tipe barcode tidak dikenal: \"qr\""},
    };
}

class CheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, SaysWhatThePrinterWouldDo) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(check::checkBarcode(barcodeSettings(c.codeWord, c.height, c.width), c.code),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, CheckTest, ::testing::ValuesIn(checkCases()),
                         [](const auto& info) { return info.param.name; });

TEST(CheckNumbers, FieldThatDoesNotParseFailsAsPrintingDoes) {
    const auto message = [](const std::string& height, const std::string& width) {
        try {
            check::checkBarcode(barcodeSettings("ean13", height, width), "899523270042");
        } catch (const InvalidNumber& e) {
            return std::string(e.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message("8x", "3"), "\"8x\" bukan angka");
    EXPECT_EQ(message("", "3"), "\"\" bukan angka");
    EXPECT_EQ(message("80", "abc"), "\"abc\" bukan angka");
}

TEST(CheckDigitRule, TestRuleMatchesKnownCodes) {
    // Published codes, so that the test's own rule is itself checked.
    EXPECT_EQ(gs1Digit("400638133393"), '1');
    EXPECT_EQ(gs1Digit("03600029145"), '2');
    EXPECT_EQ(gs1Digit("9638507"), '4');
}

}  // namespace
}  // namespace kalvor
