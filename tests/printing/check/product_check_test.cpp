// The check of each row of a product list: the preview band's check of the
// label the row makes, after what the row's own values cannot give.
#include "printing/check/product_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "tests/support/gs1_digit.h"

namespace kalvor {
namespace {

using testing::gs1Digit;
using testing::withCheckDigit;

struct RowCase {
    std::string name;
    ProductRow row;
    std::string problem;
    int labels;
    std::string symbology;  // what it prints in
    bool printable = true;  // whether it can be ticked in
    bool leftOut = true;    // unless ticked in
};

ProductRow row(std::string code, std::optional<std::string> count = std::nullopt,
               std::optional<std::string> symbology = std::nullopt, std::string reading = "") {
    return {7,
            std::move(code),
            "Nama",
            "1000",
            std::move(count),
            std::move(symbology),
            std::move(reading)};
}

ProductRow named(ProductRow row, std::string name, std::string price) {
    row.name = std::move(name);
    row.price = std::move(price);
    return row;
}

std::vector<RowCase> rowCases() {
    const std::string ean13 = withCheckDigit("899523270042");
    std::string wrong = ean13;
    wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
    return {
        {"CleanRow", row(ean13, "4"), "", 4, "EAN 13", true, false},
        {"CleanRowWithoutCount", row(ean13), "", 1, "EAN 13", true, false},
        {"WrongCheckDigit", row(wrong),
         std::string("Digit cek salah: seharusnya ") + gs1Digit("899523270042"), 1, "EAN 13"},
        {"WrongLength", row("12345"), "EAN 13 perlu 12 atau 13 digit (ada 5)", 1, "EAN 13"},
        {"CharacterTheSymbologyCannotEncode", row("ABC-1", "1", "ean 8"),
         "Karakter \"A\", \"B\", \"C\", \"-\" tidak bisa dicetak dalam EAN 8: dihapus dari kode", 1,
         "EAN 8"},
        {"TooWideForThePaper", row("KALVOR-PRODUK-1234567890", "1", "Code 39"),
         "Barcode lebih lebar dari kertas (752 titik > 576)", 1, "Code 39"},
        {"EmptyCode", row(""), "Kode kosong: label dicetak tanpa barcode", 1, "EAN 13"},
        // A row of no labels is left out: ticked, it would print nothing.
        {"CountOfZero", row(ean13, "0"), "Jumlah 0: tidak ada label yang dicetak", 0, "EAN 13",
         false},
        {"CountOfZeros", row(ean13, "000"), "Jumlah 0: tidak ada label yang dicetak", 0, "EAN 13",
         false},
        {"CountThatIsNoNumber", row(ean13, "dua"), "Jumlah \"dua\" bukan angka 0 sampai 999", 0,
         "EAN 13", false},
        {"CountAboveTheField", row(ean13, "1000"), "Jumlah \"1000\" bukan angka 0 sampai 999", 0,
         "EAN 13", false},
        {"UnknownSymbology", row(ean13, "1", "QR"), "Tipe \"QR\" tidak dikenal", 0, "EAN 13",
         false},
        {"ReadingProblemFirst",
         row(ean13, "x", "QR", "Tanda kutip tidak ditutup sampai akhir file"),
         "Tanda kutip tidak ditutup sampai akhir file", 0, "EAN 13", false},
        {"LowerCaseCode39IsCapitalised", row("kv-1", "2", "CODE39"), "", 2, "Code 39", true, false},
        // Values that lost control characters print, cleaned, and say so;
        // what else is wrong is judged on the cleaned values.
        {"ControlsInTheNameAndPrice",
         named(row(ean13), "Teh\x1Bp0\x19\x19 Botol\x1DVA",
               "\x10\x04\x01"
               "1000"),
         "karakter kontrol dihapus", 1, "EAN 13", true, false},
        {"C1ControlInTheCode", row(ean13.substr(0, 6) + "\xC2\x9B" + ean13.substr(6)),
         "karakter kontrol dihapus", 1, "EAN 13", true, false},
        {"ControlInTheCount",
         row(ean13,
             "\x7F"
             "3"),
         "karakter kontrol dihapus", 3, "EAN 13", true, false},
        {"ControlInTheSymbology", row("12345670", "1", "EAN\x1D 8"), "karakter kontrol dihapus", 1,
         "EAN 8", true, false},
        {"ControlAfterAWrongCheckDigit", row(wrong + "\x1B"),
         std::string("Digit cek salah: seharusnya ") + gs1Digit("899523270042") +
             "; karakter kontrol dihapus",
         1, "EAN 13"},
        // A value longer than its field prints cut, and says so.
        {"NameLongerThanItsField",
         named(row(ean13), "Susu Kental Manis Frisian Flag 370 g", "1000"),
         "Nama dipotong: 35 huruf", 1, "EAN 13", true, false},
        {"NameJustFits", named(row(ean13), std::string(35, 'N'), "1000"), "", 1, "EAN 13", true,
         false},
        {"PriceLongerThanItsField", named(row(ean13), "Gula", std::string(36, 'x')),
         "Harga \"" + std::string(36, 'x') +
             "\" tidak jelas: bukan angka; Harga dipotong: 35 huruf",
         1, "EAN 13", true},
        // A price that is no clear amount is marked and left out; one that
        // reads is normalised.
        {"NegativePrice", named(row(ean13), "Gula", "-13000"),
         "Harga \"-13000\" tidak jelas: negatif", 1, "EAN 13", true},
        {"AmbiguousThousands", named(row(ean13), "Gula", "14.200k"),
         "Harga \"14.200k\" tidak jelas: \"k\" setelah angka yang sudah ribuan", 1, "EAN 13", true},
        {"MillionsShortened", named(row(ean13), "Gula", "Rp 1,5 jt"),
         "Harga \"Rp 1,5 jt\" tidak jelas: satuan \"jt\" tidak dikenal", 1, "EAN 13", true},
        {"PriceEndingInADash", named(row(ean13), "Gula", "Rp 12.500,-"), "", 1, "EAN 13", true,
         false},
        {"PriceGroupedBySpaces", named(row(ean13), "Gula", "12 500"), "", 1, "EAN 13", true, false},
        // Counts and codes as a spreadsheet writes numbers.
        {"CountWithZeroDecimals", row(ean13, "3.00"), "", 3, "EAN 13", true, false},
        {"CountWithOneZeroDecimal", row(ean13, "2,0"), "", 2, "EAN 13", true, false},
        {"CountOfAThousandGrouped", row(ean13, "1.000"),
         "Jumlah \"1.000\" bukan angka 0 sampai 999", 0, "EAN 13", false},
        {"CountWithAFraction", row(ean13, "2.5"), "Jumlah \"2.5\" bukan angka 0 sampai 999", 0,
         "EAN 13", false},
        {"CodeInScientificNotationWithAComma", row("8,99276E+12"),
         "Kode \"8,99276E+12\" ditulis spreadsheet sebagai angka dan kehilangan digit: format "
         "kolom kode sebagai Teks lalu simpan lagi",
         0, "EAN 13", false},
        {"CodeInScientificNotationWithAPoint", row("8.99276E+12"),
         "Kode \"8.99276E+12\" ditulis spreadsheet sebagai angka dan kehilangan digit: format "
         "kolom kode sebagai Teks lalu simpan lagi",
         0, "EAN 13", false},
        {"CodeWithZeroDecimals", row(ean13 + ".0"), "", 1, "EAN 13", true, false},
        {"PriceWithCurrency", named(row(ean13), "Gula", "Rp14.200"), "", 1, "EAN 13", true, false},
        {"PriceInThousands", named(row(ean13), "Gula", "14,2k"), "", 1, "EAN 13", true, false},
        {"NoPrice", named(row(ean13), "Gula", ""), "", 1, "EAN 13", true, false},
        {"ControlInAnUnknownSymbology", row(ean13, "1", "Q\xC2\x85R"),
         "Tipe \"QR\" tidak dikenal; karakter kontrol dihapus", 0, "EAN 13", false},
    };
}

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class ProductRowCheck : public ::testing::TestWithParam<RowCase> {};

TEST_P(ProductRowCheck, FindsWhatTheBandWouldSay) {
    const RowCase& c = GetParam();
    MemoryFields page;  // EAN 13, height 80, width 2
    page.setText(field::edLebar, "2");
    const auto checked = check::checkProductList({c.row}, page);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].problem, c.problem);
    EXPECT_EQ(checked[0].labels, c.labels);
    EXPECT_EQ(checked[0].symbology, c.symbology);
    EXPECT_EQ(checked[0].printable, c.printable);
    EXPECT_EQ(checked[0].leftOut(), c.leftOut);
    EXPECT_EQ(checked[0].row.line, 7);
    // A code a spreadsheet wrote with zero decimals prints its digits.
    if (c.printable && c.row.code.ends_with(".0")) {
        EXPECT_EQ(checked[0].code, c.row.code.substr(0, c.row.code.size() - 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ProductRowCheck, ::testing::ValuesIn(rowCases()),
                         [](const auto& info) { return info.param.name; });

// A left-out row is named with the one reason it is left out: none of the
// band's words about how it would print, nor the warnings that come after.
struct ReasonCase {
    std::string name;
    ProductRow row;
    std::string reason;
};

std::vector<ReasonCase> reasonCases() {
    const std::string ean13 = withCheckDigit("899523270042");
    std::string wrong = ean13;
    wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
    return {
        {"EmptyCode", row(""), "kode kosong"},
        {"EmptyCodeThatLostAControl", row("\x1B"), "kode kosong"},
        {"WrongCheckDigitThatLostAControl", row(wrong + "\x1B"),
         std::string("Digit cek salah: seharusnya ") + gs1Digit("899523270042")},
        {"UnknownSymbologyThatLostAControl", row(ean13, "1", "Q\xC2\x85R"),
         "Tipe \"QR\" tidak dikenal"},
        {"CountThatIsNoNumber", row(ean13, "dua"), "Jumlah \"dua\" bukan angka 0 sampai 999"},
        {"UnclearPrice", named(row(ean13), "Nama", "-13000"),
         "Harga \"-13000\" tidak jelas: negatif"},
        {"UnclearPriceThatLostAControl",
         named(row(ean13), "Nama",
               "-13\x1B"
               "000"),
         "Harga \"-13000\" tidak jelas: negatif"},
        {"WrongCheckDigitAndUnclearPrice", named(row(wrong), "Nama", "-1"),
         std::string("Digit cek salah: seharusnya ") + gs1Digit("899523270042") +
             "; Harga \"-1\" tidak jelas: negatif"},
        {"RowThatPrints", row(ean13), ""},
    };
}

void PrintTo(const ReasonCase& c, std::ostream* out) {
    *out << c.name;
}

class LeftOutReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(LeftOutReason, SaysWhyAndNothingElse) {
    const ReasonCase& c = GetParam();
    MemoryFields page;
    page.setText(field::edLebar, "2");
    const auto checked = check::checkProductList({c.row}, page);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(check::leftOutReason(checked[0]), c.reason);
    EXPECT_EQ(checked[0].leftOut(), !c.reason.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, LeftOutReason, ::testing::ValuesIn(reasonCases()),
                         [](const auto& info) { return info.param.name; });

// A name outside ASCII is warned of, as the band does, but its barcode
// scans: the row stays in.
TEST(ProductRowCheckValues, AWarningThatStillScansKeepsTheRow) {
    MemoryFields page;
    page.setText(field::edLebar, "2");
    ProductRow cafe = row(withCheckDigit("899523270042"));
    cafe.name = "Caf\u00e9";
    const auto checked = check::checkProductList({cafe}, page);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_NE(checked[0].problem, "");
    EXPECT_FALSE(checked[0].leftOut());
}

TEST(ProductRowCheckValues, ShowsTheValuesCleaned) {
    MemoryFields page;
    const auto checked = check::checkProductList({named(row("kv\x1B-1", "2", "code 39"),
                                                        "Teh\xC2\x9B"
                                                        "2J",
                                                        "1\x1D"
                                                        "000")},
                                                 page);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].code, "KV-1");
    EXPECT_EQ(checked[0].name, "Teh2J");
    EXPECT_EQ(checked[0].price, "Rp 1.000");
}

// A cell's line breaks and tabs keep its words apart on the label, and are
// no control characters removed.
TEST(ProductRowCheckValues, LineBreaksAndTabsInACellAreSpaces) {
    MemoryFields page;
    page.setText(field::edLebar, "2");
    const auto checked = check::checkProductList(
        {named(row(withCheckDigit("899523270042")), "Teh\nmanis", ""),
         named(row(withCheckDigit("899523270042")), "Teh\r\n\tmanis\tdingin", "")},
        page);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0].name, "Teh manis");
    EXPECT_EQ(checked[1].name, "Teh manis dingin");
    EXPECT_EQ(checked[0].problem, "");
    EXPECT_EQ(checked[1].problem, "");
}

TEST(ProductRowCheckValues, ShowsPricesNormalisedAndNamesCut) {
    MemoryFields page;
    const auto checked = check::checkProductList(
        {named(row("KV-1", "1", "code 39"), "Susu Kental Manis Frisian Flag 370 g", "Rp14.200"),
         named(row("KV-1", "1", "code 39"), "Gula", "14,2k")},
        page);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0].name, "Susu Kental Manis Frisian Flag 370 ");
    EXPECT_EQ(checked[0].price, "Rp 14.200");
    EXPECT_EQ(checked[1].price, "Rp 14.200");
}

// On 58 mm paper a line holds 32 characters: a longer name wraps, and the
// row's check says so as the band does.
TEST(ProductRowCheckValues, ANameLongerThanALineOfThePaperIsNamed) {
    MemoryFields page;
    page.setText(field::edLebar, "2");
    const auto checked = check::checkProductList(
        {named(row(withCheckDigit("899523270042")), std::string(33, 'N'), "")}, page,
        check::kPaper58);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].problem, "Judul 1 lebih panjang dari satu baris kertas (33 huruf > 32)");
    EXPECT_FALSE(checked[0].leftOut());
}

TEST(ProductRowCheckValues, ShowsTheValuesAsPrinted) {
    MemoryFields page;
    const auto checked = check::checkProductList({row("kv-1", "2", "code 39")}, page);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_EQ(checked[0].code, "KV-1");
    EXPECT_EQ(checked[0].name, "Nama");
    EXPECT_EQ(checked[0].price, "Rp 1.000");
}

}  // namespace
}  // namespace kalvor
