// The one table of accepted headings, and what the user says of a list's
// columns: the window's drop-downs and the command line's --column.
#include "definition/product_columns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "definition/product_list.h"

namespace kalvor {
namespace {

using Column = std::optional<ProductColumn>;
constexpr Column kNone = std::nullopt;

struct HeadingCase {
    std::string heading;
    Column column;
};

void PrintTo(const HeadingCase& c, std::ostream* out) {
    *out << '"' << c.heading << '"';
}

class HeadingNames : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingNames, AreReadIgnoringCaseSpacesUnderscoresAndPunctuation) {
    EXPECT_EQ(columnOfHeading(GetParam().heading), GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    AsShopsWriteThem, HeadingNames,
    ::testing::Values(
        // the code
        HeadingCase{"Kode", ProductColumn::Code}, HeadingCase{"Kode Barang", ProductColumn::Code},
        HeadingCase{"Kode Barcode", ProductColumn::Code},
        HeadingCase{"Barcode", ProductColumn::Code}, HeadingCase{"EAN", ProductColumn::Code},
        HeadingCase{"Code", ProductColumn::Code}, HeadingCase{"KODE_BARANG", ProductColumn::Code},
        HeadingCase{" kode-barcode. ", ProductColumn::Code},
        // the name
        HeadingCase{"Nama", ProductColumn::Name}, HeadingCase{"Nama Barang", ProductColumn::Name},
        HeadingCase{"Nama Produk", ProductColumn::Name}, HeadingCase{"Produk", ProductColumn::Name},
        HeadingCase{"Barang", ProductColumn::Name}, HeadingCase{"Deskripsi", ProductColumn::Name},
        HeadingCase{"Name", ProductColumn::Name}, HeadingCase{"Product", ProductColumn::Name},
        HeadingCase{"Description", ProductColumn::Name},
        HeadingCase{"nama_produk", ProductColumn::Name},
        HeadingCase{"NAMA PRODUK:", ProductColumn::Name},
        // the price
        HeadingCase{"Harga", ProductColumn::Price}, HeadingCase{"Harga Jual", ProductColumn::Price},
        HeadingCase{"Harga Satuan", ProductColumn::Price},
        HeadingCase{"Price", ProductColumn::Price}, HeadingCase{"harga_jual", ProductColumn::Price},
        // the count
        HeadingCase{"Jumlah", ProductColumn::Count},
        HeadingCase{"Jumlah Label", ProductColumn::Count}, HeadingCase{"Qty", ProductColumn::Count},
        HeadingCase{"Copies", ProductColumn::Count}, HeadingCase{"Qty.", ProductColumn::Count},
        // the symbology
        HeadingCase{"Tipe", ProductColumn::Symbology},
        HeadingCase{"Jenis Barcode", ProductColumn::Symbology},
        HeadingCase{"Symbology", ProductColumn::Symbology},
        // with units, abbreviations and the names point-of-sale exports use
        HeadingCase{"Harga (Rp)", ProductColumn::Price},
        HeadingCase{"Harga Jual (Rp)", ProductColumn::Price},
        HeadingCase{"Harga Jual/Pcs", ProductColumn::Price},
        HeadingCase{"Harga Jual [IDR]", ProductColumn::Price},
        HeadingCase{"Harga Eceran", ProductColumn::Price},
        HeadingCase{"Hrg Jual", ProductColumn::Price},
        HeadingCase{"HRG_JUAL", ProductColumn::Price}, HeadingCase{"Kode Brg", ProductColumn::Code},
        HeadingCase{"Brg", ProductColumn::Name}, HeadingCase{"Nama Brg", ProductColumn::Name},
        HeadingCase{"Jumlah Cetak", ProductColumn::Count}, HeadingCase{"Jml", ProductColumn::Count},
        HeadingCase{"Jml Label", ProductColumn::Count},
        HeadingCase{"Qty Label", ProductColumn::Count},
        HeadingCase{"Barcode/EAN", ProductColumn::Code},
        HeadingCase{"Kode EAN", ProductColumn::Code}, HeadingCase{"EAN13", ProductColumn::Code},
        HeadingCase{"EAN 13", ProductColumn::Code},
        HeadingCase{"Deskripsi Barang", ProductColumn::Name},
        HeadingCase{"PLU", ProductColumn::Code}, HeadingCase{"SKU", ProductColumn::Code},
        // none of them
        HeadingCase{"Stok", kNone}, HeadingCase{"Harga Beli", kNone},
        HeadingCase{"(Rp) Harga", kNone}, HeadingCase{"/Pcs", kNone}, HeadingCase{"Hrgjual", kNone},
        HeadingCase{"", kNone}, HeadingCase{"_ .", kNone}, HeadingCase{"Kode 2", kNone},
        HeadingCase{"Namaa", kNone}));

// One heading names one column: a name in two rows of the table would make
// the table choose silently.
TEST(HeadingTable, NamesEachHeadingOnce) {
    std::set<std::string> seen;
    for (const ProductColumnNames& names : productColumns()) {
        EXPECT_EQ(productColumnNames(names.column).role, names.role);
        EXPECT_EQ(columnOfRole(names.role), names.column);
        for (const std::string_view heading : names.headings) {
            EXPECT_TRUE(seen.insert(comparableHeading(heading)).second) << heading;
            EXPECT_EQ(columnOfHeading(heading), names.column) << heading;
        }
    }
}

TEST(HeadingTable, IsListedForTheUser) {
    const std::string text = acceptedHeadingsText();
    EXPECT_EQ(text.rfind("Kode: Kode, Kode Barang, Kode Barcode, ", 0), 0u) << text;
    for (const ProductColumnNames& names : productColumns()) {
        for (const std::string_view heading : names.headings) {
            EXPECT_NE(text.find(heading), std::string::npos) << heading;
        }
    }
}

std::string headingsList(const ProductColumnNames& names) {
    std::string list;
    for (const std::string_view heading : names.headings) {
        list += (list.empty() ? "" : ", ") + std::string(heading);
    }
    return list;
}

// The README and the manual page list what the table accepts, for users
// who never open --help or the list window.
TEST(HeadingTable, IsListedInTheReadmeAndTheManualPage) {
    const std::filesystem::path root =
        std::filesystem::path(KALVOR_DEFINITION_FIXTURES).parent_path().parent_path().parent_path();
    for (const char* document : {"README.md", "app/linux/kalvor-cli.1"}) {
        std::ifstream in(root / document);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(text.empty()) << document;
        for (const ProductColumnNames& names : productColumns()) {
            EXPECT_NE(text.find(headingsList(names)), std::string::npos)
                << document << ": " << names.role;
        }
    }
}

const std::vector<std::string> kHeadings{"Artikel", "Nama Produk", "Nama", "Harga Jual", "Stok"};

TEST(ColumnChoice, ATableReadingOfTwoNameColumnsIsAProblemByName) {
    const ColumnAssignment columns = recognisedColumns(kHeadings);
    EXPECT_EQ(columns, (ColumnAssignment{kNone, ProductColumn::Name, ProductColumn::Name,
                                         ProductColumn::Price, kNone}));
    const std::vector<std::string> problems = columnProblems(kHeadings, columns);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "kolom \"Nama Produk\" dan \"Nama\" sama-sama dibaca sebagai nama; pilih satu");
    EXPECT_EQ(problems[1].rfind("tidak ada kolom kode (Kode, Kode Barang, ", 0), 0u);
}

TEST(ColumnChoice, TheUsersChoiceWinsOverAnotherColumnOfTheSameRole) {
    ColumnAssignment columns = recognisedColumns(kHeadings);
    columns = withColumn(columns, 0, ProductColumn::Code);
    columns = withColumn(columns, 2, ProductColumn::Name);
    EXPECT_EQ(columns, (ColumnAssignment{ProductColumn::Code, kNone, ProductColumn::Name,
                                         ProductColumn::Price, kNone}));
    EXPECT_TRUE(columnProblems(kHeadings, columns).empty());
    columns = withColumn(columns, 3, kNone);
    EXPECT_EQ(columns[3], kNone);
}

struct NamedCase {
    std::string given;
    ColumnAssignment columns;
    std::string error;  // a part of it; empty when it is taken
};

void PrintTo(const NamedCase& c, std::ostream* out) {
    *out << '"' << c.given << '"';
}

class NamedColumn : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedColumn, IsTakenAsTheCommandLineSaysIt) {
    const NamedCase& c = GetParam();
    const ColumnAssignment table = recognisedColumns(kHeadings);
    if (!c.error.empty()) {
        try {
            withNamedColumn(table, kHeadings, c.given);
            FAIL() << "taken";
        } catch (const ProductListError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        return;
    }
    EXPECT_EQ(withNamedColumn(table, kHeadings, c.given), c.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Given, NamedColumn,
    ::testing::Values(NamedCase{"Artikel=kode",
                                {ProductColumn::Code, ProductColumn::Name, ProductColumn::Name,
                                 ProductColumn::Price, kNone},
                                ""},
                      NamedCase{"nama produk=NAMA",
                                {kNone, ProductColumn::Name, kNone, ProductColumn::Price, kNone},
                                ""},
                      NamedCase{"Stok=jumlah",
                                {kNone, ProductColumn::Name, ProductColumn::Name,
                                 ProductColumn::Price, ProductColumn::Count},
                                ""},
                      NamedCase{"Artikel", {}, "--column perlu JUDUL=PERAN, bukan \"Artikel\""},
                      NamedCase{"Artikel=ean", {}, "peran kolom \"ean\" tidak dikenal"},
                      NamedCase{"Merek=kode", {}, "tidak ada kolom \"Merek\""}));

// A list whose headings the table does not read is read all the same: the
// window lets the user say which column is the code.
TEST(ColumnChoice, AListWithoutACodeColumnIsReadAndAssignedAnew) {
    ProductList list = parseProductList("Artikel;Nama Barang;Harga Jual\n12345670;Gula;14000\n");
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].code, "");
    EXPECT_EQ(list.rows[0].name, "Gula");
    EXPECT_EQ(list.rows[0].price, "14000");
    EXPECT_EQ(list.ignoredColumns, std::vector<std::string>{"Artikel"});
    ASSERT_EQ(list.problems.size(), 1u);
    assignColumns(list, withColumn(list.columns, 0, ProductColumn::Code));
    EXPECT_EQ(list.rows[0].code, "12345670");
    EXPECT_TRUE(list.problems.empty());
    EXPECT_TRUE(list.ignoredColumns.empty());
}

}  // namespace
}  // namespace kalvor
