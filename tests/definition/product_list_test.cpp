// Reading product lists as spreadsheet programs save them: one small file per
// dialect and encoding in fixtures/product_lists.
#include "definition/product_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/product_fields.h"
#include "definition/rupiah_text.h"
#include "test_files.h"

namespace kalvor {
namespace {

using Value = std::optional<std::string>;
const Value kAbsent = std::nullopt;

struct ExpectedRow {
    int line;
    std::string code;
    Value name;
    Value price;
    Value count;
    Value symbology;
    std::string problem;
};

struct ListCase {
    std::string name;
    std::string file;  // in fixtures/product_lists
    char separator;
    bool fromWindows1252;
    std::vector<ExpectedRow> rows;
    std::vector<std::string> ignored;
    std::string error;               // a part of the error's text; empty when it reads
    std::string columnProblem = "";  // a part of the columns' first problem; empty when none
};

std::vector<ListCase> listCases() {
    return {
        {"SemicolonWithByteOrderMark",
         "semicolon_bom.csv",
         ';',
         false,
         {{2, "8995232700427", "Susu UHT 1 L", "12500", "3", kAbsent, ""},
          {3, "4006381333931", "Kopi Bubuk", "7.500", "", kAbsent, ""}},
         {},
         ""},
        {"CommaWithQuotesAndALineBreakInside",
         "comma_quoted.csv",
         ',',
         false,
         {{2, "4006381333931", "Kopi \"Kapal Api\", 165 g", "5000", kAbsent, kAbsent, ""},
          {3, "12345670", "Teh\nmanis", "", kAbsent, kAbsent, ""},
          {5, "96385074", "A, B", "1.5", kAbsent, kAbsent, ""}},
         {},
         ""},
        {"TabSeparated",
         "tab.csv",
         '\t',
         false,
         {{2, "8995232700427", "Sabun", kAbsent, "2", "ean 13", ""},
          {3, "AB-12", "Lem", kAbsent, "1", "CODE39", ""}},
         {},
         ""},
        {"Windows1252IsConverted",
         "windows1252.csv",
         ';',
         true,
         {{2, "12345670", "Caf\u00e9 \u20ac Cr\u00e8me", "2000", kAbsent, kAbsent, ""}},
         {},
         ""},
        {"BlankLinesAndEmptyRowsAreLeftOut",
         "blank_lines.csv",
         ',',
         false,
         {{4, "12345670", "Satu", kAbsent, kAbsent, kAbsent, ""},
          {8, "96385074", "Dua", kAbsent, kAbsent, kAbsent, ""}},
         {},
         ""},
        // "Nama " and "nama" are both the name: the list says so, and the
        // first one's values stand until the user chooses.
        {"UnknownAndRepeatedColumnsAreNamed",
         "unknown_columns.csv",
         ';',
         false,
         {{2, "12345670", "Gula", "14000", kAbsent, kAbsent, ""}},
         {"stok"},
         "",
         "kolom \"Nama\" dan \"nama\" sama-sama dibaca sebagai nama"},
        {"ShortRowsLeaveTheirMissingValuesEmpty",
         "short_row.csv",
         ';',
         false,
         {{2, "12345670", "Garam", "", "", kAbsent, ""}, {3, "96385074", "", "", "", kAbsent, ""}},
         {},
         ""},
        {"LoneCarriageReturnsEndLines",
         "lone_cr.csv",
         ',',
         false,
         {{2, "12345670", "Satu", kAbsent, kAbsent, kAbsent, ""},
          {3, "96385074", "Dua\rbaris", kAbsent, kAbsent, kAbsent, ""}},
         {},
         ""},
        {"UnclosedQuoteMarksItsRow",
         "unclosed_quote.csv",
         ',',
         false,
         {{2, "12345670", "Satu\n96385074,Dua\n", kAbsent, kAbsent, kAbsent,
           "Tanda kutip tidak ditutup sampai akhir file"}},
         {},
         ""},
        {"HeaderOnlyIsAnEmptyList", "header_only.csv", ';', false, {}, {}, ""},
        {"MissingCodeColumn",
         "missing_code.csv",
         ';',
         false,
         {{2, "", "Susu", "12500", kAbsent, kAbsent, ""}},
         {},
         "",
         "tidak ada kolom kode"},
        {"EmptyFile", "empty.csv", ',', false, {}, {}, "file kosong"},
        {"Utf16IsRefusedByName", "utf16.csv", ',', false, {}, {}, "UTF-16"},
    };
}

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

std::filesystem::path listFixture(const std::string& name) {
    return std::filesystem::path(KALVOR_DEFINITION_FIXTURES) / "product_lists" / name;
}

class ProductListRead : public ::testing::TestWithParam<ListCase> {};

TEST_P(ProductListRead, GivesTheRowsOfTheFile) {
    const ListCase& c = GetParam();
    if (!c.error.empty()) {
        try {
            readProductList(listFixture(c.file));
            FAIL() << "read without error";
        } catch (const ProductListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
        }
        return;
    }
    const ProductList list = readProductList(listFixture(c.file));
    EXPECT_EQ(list.separator, c.separator);
    EXPECT_EQ(list.fromWindows1252, c.fromWindows1252);
    EXPECT_EQ(list.ignoredColumns, c.ignored);
    if (c.columnProblem.empty()) {
        EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    } else {
        ASSERT_FALSE(list.problems.empty());
        EXPECT_NE(list.problems.front().find(c.columnProblem), std::string::npos)
            << list.problems.front();
    }
    ASSERT_EQ(list.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const ProductRow& row = list.rows[i];
        const ExpectedRow& expected = c.rows[i];
        EXPECT_EQ(row.line, expected.line);
        EXPECT_EQ(row.code, expected.code);
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.price, expected.price);
        EXPECT_EQ(row.count, expected.count);
        EXPECT_EQ(row.symbology, expected.symbology);
        EXPECT_EQ(row.problem, expected.problem);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, ProductListRead, ::testing::ValuesIn(listCases()),
                         [](const auto& info) { return info.param.name; });

struct PriceCase {
    std::string price;
    std::string printed;
};

class RupiahText : public ::testing::TestWithParam<PriceCase> {};

TEST_P(RupiahText, FormatsPlainNumbersOnly) {
    EXPECT_EQ(rupiahText(GetParam().price), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, RupiahText,
    ::testing::Values(PriceCase{"12500", "Rp 12.500"}, PriceCase{"0", "Rp 0"},
                      PriceCase{"999", "Rp 999"}, PriceCase{"1000", "Rp 1.000"},
                      PriceCase{"1250000", "Rp 1.250.000"}, PriceCase{"012500", "Rp 12.500"},
                      PriceCase{"12.500", "Rp 12.500"}, PriceCase{"12,500", "Rp 12.500"},
                      PriceCase{"1.250.000", "Rp 1.250.000"}, PriceCase{"12500.00", "Rp 12.500"},
                      PriceCase{"12500,5", "Rp 12.500,50"}, PriceCase{"12.500,75", "Rp 12.500,75"},
                      PriceCase{"1,250.50", "Rp 1.250,50"}, PriceCase{"", ""},
                      PriceCase{"Rp 12.500", "Rp 12.500"}, PriceCase{"-500", "-500"},
                      PriceCase{"12.50.0", "12.50.0"}, PriceCase{"1.2345", "1.2345"},
                      PriceCase{"gratis", "gratis"}, PriceCase{"12500,505", "12500,505"},
                      // as shops write prices
                      PriceCase{"Rp14.200", "Rp 14.200"}, PriceCase{"rp. 14.200,00", "Rp 14.200"},
                      PriceCase{"IDR 14200", "Rp 14.200"}, PriceCase{"Rp 1.250,5", "Rp 1.250,50"},
                      PriceCase{"14,2k", "Rp 14.200"}, PriceCase{"14.25K", "Rp 14.250"},
                      PriceCase{"15rb", "Rp 15.000"}, PriceCase{"1,5 ribu", "Rp 1.500"},
                      PriceCase{"Rp 15 rb", "Rp 15.000"}, PriceCase{"14.200k", "14.200k"},
                      PriceCase{"-13000", "-13000"}, PriceCase{"Rp -5.000", "Rp -5.000"},
                      PriceCase{"Rp", "Rp"}, PriceCase{"k", "k"}, PriceCase{"14,2kg", "14,2kg"},
                      // whole amounts ending in a dash, thousands grouped by spaces
                      PriceCase{"Rp 12.500,-", "Rp 12.500"}, PriceCase{"12.500,-", "Rp 12.500"},
                      PriceCase{"12 500", "Rp 12.500"}, PriceCase{"1 250 000", "Rp 1.250.000"},
                      PriceCase{"12\xC2\xA0"
                                "500",
                                "Rp 12.500"},
                      PriceCase{"12\xE2\x80\xAF"
                                "500,50",
                                "Rp 12.500,50"},
                      PriceCase{"Rp 12 500", "Rp 12.500"}, PriceCase{"12 50", "12 50"},
                      PriceCase{"1 250.000", "1 250.000"}, PriceCase{"Rp 1,5 jt", "Rp 1,5 jt"}));

struct UnclearPriceCase {
    std::string price;
    std::string why;
};

class UnclearPrice : public ::testing::TestWithParam<UnclearPriceCase> {};

// A row's message says why its price is no clear amount.
TEST_P(UnclearPrice, SaysWhy) {
    EXPECT_EQ(rupiahProblem(GetParam().price), GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, UnclearPrice,
    ::testing::Values(UnclearPriceCase{"-13000", "negatif"},
                      UnclearPriceCase{"Rp -5.000", "negatif"},
                      UnclearPriceCase{"14.200k", "\"k\" setelah angka yang sudah ribuan"},
                      UnclearPriceCase{"14.200 RB", "\"RB\" setelah angka yang sudah ribuan"},
                      UnclearPriceCase{"Rp 1,5 jt", "satuan \"jt\" tidak dikenal"},
                      UnclearPriceCase{"14,2kg", "satuan \"kg\" tidak dikenal"},
                      UnclearPriceCase{"gratis", "bukan angka"},
                      UnclearPriceCase{"Rp", "bukan angka"},
                      UnclearPriceCase{"1.2345", "letak titik atau koma tidak jelas"},
                      UnclearPriceCase{"12.50.0", "letak titik atau koma tidak jelas"},
                      // what reads, and nothing, have no problem
                      UnclearPriceCase{"Rp 12.500,-", ""}, UnclearPriceCase{"12 500", ""},
                      UnclearPriceCase{"", ""}, UnclearPriceCase{"  ", ""}));

// A list a script wrote with Python's csv module (see
// fixtures/product_lists/write_shop_lists.py): headings with units and
// abbreviations, numbers written as floats, a code a spreadsheet wrote in
// scientific notation. Each row gives the Ulang page what the person sees in
// the file, or says why not.
struct ShopRow {
    int line;
    std::string code;   // the code field
    std::string title;  // the first title line
    std::string note;   // the first note line
    std::string count;  // the count field
    std::string problem;
    std::string priceProblem;
};

void PrintTo(const ShopRow& row, std::ostream* out) {
    *out << "line " << row.line;
}

class ScriptWrittenList : public ::testing::TestWithParam<ShopRow> {};

TEST_P(ScriptWrittenList, GivesThePageWhatTheFileShows) {
    const ProductList list = readProductList(listFixture("script_units.csv"));
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    EXPECT_EQ(list.ignoredColumns, std::vector<std::string>{"Stok"});
    const ShopRow& expected = GetParam();
    const auto row = std::find_if(list.rows.begin(), list.rows.end(),
                                  [&](const ProductRow& r) { return r.line == expected.line; });
    ASSERT_NE(row, list.rows.end());
    MemoryFields page;
    applyProductRow(*row, page);
    EXPECT_EQ(page.text(field::edkode), expected.code);
    EXPECT_EQ(page.text(field::edJudulUlang), expected.title);
    EXPECT_EQ(page.text(field::edCatatanUlang1), expected.note);
    EXPECT_EQ(page.text(field::edjml), expected.count);
    EXPECT_EQ(productValueProblem(*row), expected.problem);
    EXPECT_EQ(rupiahProblem(row->price.value_or("")), expected.priceProblem);
}

const std::string kSpoiledCode =
    "\" ditulis spreadsheet sebagai angka dan kehilangan digit: format kolom kode sebagai Teks "
    "lalu simpan lagi";

INSTANTIATE_TEST_SUITE_P(PythonCsv, ScriptWrittenList,
                         ::testing::Values(ShopRow{2, "8992761111113", "Teh Botol", "Rp 12.500",
                                                   "3", "", ""},
                                           ShopRow{3, "8,99276E+12", "Kopi Susu", "Rp 12.500", "2",
                                                   "Kode \"8,99276E+12" + kSpoiledCode, ""},
                                           ShopRow{4, "8.99276E+12", "Gula Pasir", "-13000", "1",
                                                   "Kode \"8.99276E+12" + kSpoiledCode, "negatif"},
                                           ShopRow{5, "96385074", "Garam", "Rp 1,5 jt", "2", "",
                                                   "satuan \"jt\" tidak dikenal"}));

// What is no clear amount is none, so that a product list marks it.
TEST(RupiahAmount, IsNoneForWhatIsNoClearAmount) {
    for (const char* unclear : {"-13000", "14.200k", "gratis", "Rp", "", "12.50.0", "1.2345"}) {
        EXPECT_EQ(rupiahAmount(unclear), std::nullopt) << unclear;
    }
    EXPECT_EQ(rupiahAmount("Rp14.200"), "Rp 14.200");
}

// Hostile files end in a clear error or a bounded list, soon.
class HostileList : public ::testing::Test {
  protected:
    test::TempFolder folder_;
};

TEST_F(HostileList, AHundredMegabyteFileIsRefusedUnread) {
    const auto file = folder_ / "besar.csv";
    std::ofstream(file) << "kode\n";
    std::filesystem::resize_file(file, 100u * 1024 * 1024);
    try {
        readProductList(file);
        FAIL() << "read without error";
    } catch (const ProductListError& e) {
        EXPECT_NE(std::string(e.what()).find("terlalu besar"), std::string::npos) << e.what();
    }
}

TEST_F(HostileList, ABinaryFileIsNoList) {
    std::mt19937 random(13);
    std::string bytes(1024 * 1024, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    test::writeBytes(folder_ / "acak.csv", bytes);
    EXPECT_THROW(readProductList(folder_ / "acak.csv"), ProductListError);
}

TEST_F(HostileList, BinaryWithoutNulBytesGivesABoundedList) {
    std::mt19937 random(16);
    std::string bytes = "kode;nama\n";
    while (bytes.size() < 4 * 1024 * 1024) {
        const auto byte = static_cast<char>(random() % 255 + 1);
        bytes.push_back(byte);
    }
    const ProductList list = parseProductList(bytes);
    EXPECT_LE(list.rows.size(), kMaxProducts);
    for (const ProductRow& row : list.rows) {
        EXPECT_LE(row.code.size(), kMaxProductValueBytes);
        EXPECT_LE(row.name->size(), kMaxProductValueBytes);
    }
}

TEST_F(HostileList, AMegabyteFieldIsCutAndMarked) {
    const std::string field(1024 * 1024, 'A');
    const ProductList list =
        parseProductList("kode,nama\n12345670,\"" + field + "\"\n96385074,Dua\n");
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].name->size(), kMaxProductValueBytes);
    EXPECT_NE(list.rows[0].problem.find("terlalu panjang"), std::string::npos);
    EXPECT_EQ(list.rows[1].code, "96385074");
    EXPECT_EQ(list.rows[1].problem, "");
}

TEST_F(HostileList, MoreRowsThanAShopHasAreRefused) {
    std::string bytes = "kode\n";
    for (std::size_t i = 0; i <= kMaxProducts; ++i) {
        bytes += "1\n";
    }
    EXPECT_THROW(parseProductList(bytes), ProductListError);
}

TEST_F(HostileList, AFolderIsNamedAsOne) {
    std::filesystem::create_directory(folder_ / "daftar.csv");
    try {
        readProductList(folder_ / "daftar.csv");
        FAIL() << "read without error";
    } catch (const ProductListError& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "Daftar produk \"daftar.csv\" tidak dapat dibaca: ini sebuah folder, bukan file.");
    }
}

TEST_F(HostileList, AMissingFileIsNamed) {
    EXPECT_THROW(readProductList(folder_ / "tidak-ada.csv"), ProductListError);
}

// A Windows-1252 value is measured in the file's bytes, not in the UTF-8 it
// becomes: each byte 80 here is a euro sign of three bytes.
struct ValueSizeCase {
    std::string name;
    std::size_t bytes;    // of the value in the file
    std::string problem;  // of its row
};

class Windows1252ValueSize : public ::testing::TestWithParam<ValueSizeCase> {};

TEST_P(Windows1252ValueSize, IsTheFilesOwn) {
    const ValueSizeCase& c = GetParam();
    const ProductList list =
        parseProductList("kode;nama\n12345670;" + std::string(c.bytes, '\x80') + "\n");
    ASSERT_TRUE(list.fromWindows1252);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].problem, c.problem);
    std::string kept;  // as many whole euro signs as the bound holds
    for (std::size_t i = 0; i < std::min(c.bytes, kMaxProductValueBytes / 3); ++i) {
        kept += "\u20ac";
    }
    EXPECT_EQ(*list.rows[0].name, kept);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, Windows1252ValueSize,
    ::testing::Values(ValueSizeCase{"AtTheBound", kMaxProductValueBytes, ""},
                      ValueSizeCase{"JustBeyond", kMaxProductValueBytes + 1,
                                    "Isi kolom terlalu panjang (257 byte, maks. 256)"},
                      ValueSizeCase{"FarBeyond", 1000,
                                    "Isi kolom terlalu panjang (1000 byte, maks. 256)"}),
    [](const auto& info) { return info.param.name; });

// A whole file of the largest size read, one quoted Windows-1252 value: its
// row names the value's size in the file's bytes.
TEST_F(HostileList, AWindows1252FileAtTheSizeBoundNamesItsOwnBytes) {
    const std::string head = "kode\n\"";
    const std::string tail = "\"\n";
    const std::size_t value = kMaxProductListBytes - head.size() - tail.size();
    test::writeBytes(folder_ / "besar.csv", head + std::string(value, '\x80') + tail);

    const ProductList list = readProductList(folder_ / "besar.csv");

    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].problem,
              "Isi kolom terlalu panjang (" + std::to_string(value) + " byte, maks. 256)");
}

TEST_F(HostileList, AFileOneByteBeyondTheBoundNamesItsSize) {
    const auto file = folder_ / "besar.csv";
    std::ofstream(file) << "kode\n";
    std::filesystem::resize_file(file, kMaxProductListBytes + 1);
    try {
        readProductList(file);
        FAIL() << "read without error";
    } catch (const ProductListError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Daftar produk \"besar.csv\" tidak dapat dibaca: file terlalu besar: " +
                      std::to_string(kMaxProductListBytes + 1) + " byte (maks. 64 MB).");
    }
}

}  // namespace
}  // namespace kalvor
