#include "product_columns.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ascii_case.h"
#include "product_list.h"
#include "quoted_text.h"

namespace kalvor {

namespace {

constexpr std::array<std::string_view, 15> kCodeHeadings{
    "Kode",         "Kode Barang", "Kode Barcode", "Kode Produk", "Kode Item",
    "Kode EAN",     "Barcode",     "EAN",          "EAN13",       "Code",
    "Product Code", "Item Code",   "UPC",          "PLU",         "SKU"};
constexpr std::array<std::string_view, 13> kNameHeadings{
    "Nama",         "Nama Barang", "Nama Produk",      "Nama Item", "Produk",
    "Barang",       "Deskripsi",   "Deskripsi Barang", "Name",      "Product",
    "Product Name", "Item Name",   "Description"};
constexpr std::array<std::string_view, 8> kPriceHeadings{
    "Harga",        "Harga Jual", "Harga Satuan", "Harga Ecer",
    "Harga Eceran", "Price",      "Unit Price",   "Sale Price"};
constexpr std::array<std::string_view, 7> kCountHeadings{
    "Jumlah", "Jumlah Label", "Jumlah Cetak", "Qty", "Qty Label", "Quantity", "Copies"};
constexpr std::array<std::string_view, 5> kSymbologyHeadings{
    "Tipe", "Tipe Barcode", "Jenis Barcode", "Symbology", "Barcode Type"};

// Words shops shorten in headings, read as the table's words ("Hrg Jual" is
// "Harga Jual", "Kode Brg" "Kode Barang", "Jml" "Jumlah").
struct Abbreviation {
    std::string_view shortWord;
    std::string_view word;
};
constexpr std::array<Abbreviation, 3> kAbbreviations{
    {{"hrg", "harga"}, {"brg", "barang"}, {"jml", "jumlah"}}};

constexpr std::array<ProductColumnNames, 5> kColumns{{
    {ProductColumn::Code, "kode", "Kode", kCodeHeadings},
    {ProductColumn::Name, "nama", "Nama", kNameHeadings},
    {ProductColumn::Price, "harga", "Harga", kPriceHeadings},
    {ProductColumn::Count, "jumlah", "Jumlah", kCountHeadings},
    {ProductColumn::Symbology, "tipe", "Tipe", kSymbologyHeadings},
}};

bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "\"Nama\" dan \"Nama Produk\"", "\"A\", \"B\" dan \"C\"".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        out += i == 0 ? "" : (i + 1 == names.size() ? " dan " : ", ");
        out += quotedName(names[i]);
    }
    return out;
}

std::string headingsOf(const ProductColumnNames& names) {
    std::string out;
    for (const std::string_view heading : names.headings) {
        out += (out.empty() ? "" : ", ") + std::string(heading);
    }
    return out;
}

// `heading` without what only qualifies it: a unit in brackets ("Harga
// (Rp)") and what follows a "/" ("Harga Jual/Pcs", "Barcode/EAN").
std::string_view withoutUnits(std::string_view heading) {
    heading = heading.substr(0, heading.find('/'));
    return heading.substr(0, heading.find_first_of("(["));
}

// The heading's words as headings compare, abbreviations written out.
std::string comparableWords(std::string_view heading) {
    std::string out;
    std::string word;
    const auto endWord = [&] {
        for (const Abbreviation& abbreviation : kAbbreviations) {
            if (word == abbreviation.shortWord) {
                word = abbreviation.word;
            }
        }
        out += word;
        word.clear();
    };
    for (const char c : heading) {
        if (isAsciiLetterOrDigit(c) || static_cast<std::uint8_t>(c) >= 0x80) {
            word.push_back(lowerAscii(c));
        } else {
            endWord();
        }
    }
    endWord();
    return out;
}

}  // namespace

std::span<const ProductColumnNames> productColumns() {
    return kColumns;
}

const ProductColumnNames& productColumnNames(ProductColumn column) {
    return kColumns[static_cast<std::size_t>(column)];
}

std::string comparableHeading(std::string_view heading) {
    std::string out;
    for (const char c : heading) {
        if (isAsciiLetterOrDigit(c) || static_cast<std::uint8_t>(c) >= 0x80) {
            out.push_back(lowerAscii(c));
        }
    }
    return out;
}

std::optional<ProductColumn> columnOfHeading(std::string_view heading) {
    const std::string wanted = comparableWords(withoutUnits(heading));
    for (const ProductColumnNames& names : kColumns) {
        for (const std::string_view name : names.headings) {
            if (!wanted.empty() && comparableWords(name) == wanted) {
                return names.column;
            }
        }
    }
    return std::nullopt;
}

std::optional<ProductColumn> columnOfRole(std::string_view role) {
    for (const ProductColumnNames& names : kColumns) {
        if (equalIgnoringAsciiCase(names.role, role)) {
            return names.column;
        }
    }
    return std::nullopt;
}

std::string acceptedHeadingsText() {
    std::string out;
    for (const ProductColumnNames& names : kColumns) {
        out += (out.empty() ? "" : "; ") + std::string(names.caption) + ": " + headingsOf(names);
    }
    return out;
}

ColumnAssignment recognisedColumns(std::span<const std::string> headings) {
    ColumnAssignment columns;
    for (const std::string& heading : headings) {
        columns.push_back(columnOfHeading(heading));
    }
    return columns;
}

ColumnAssignment withColumn(ColumnAssignment columns, std::size_t index,
                            std::optional<ProductColumn> column) {
    if (column) {
        std::replace(columns.begin(), columns.end(), std::optional(*column),
                     std::optional<ProductColumn>());
    }
    if (index < columns.size()) {
        columns[index] = column;
    }
    return columns;
}

ColumnAssignment withNamedColumn(ColumnAssignment columns, std::span<const std::string> headings,
                                 std::string_view given) {
    const std::size_t equals = given.rfind('=');
    if (equals == std::string_view::npos) {
        throw ProductListError("--column perlu JUDUL=PERAN, bukan " + quotedName(given));
    }
    const std::string_view heading = given.substr(0, equals);
    const std::string_view role = given.substr(equals + 1);
    const auto column = columnOfRole(role);
    if (!column) {
        throw ProductListError("peran kolom " + quotedName(role) +
                               " tidak dikenal: kode, nama, harga, jumlah atau tipe");
    }
    const std::string wanted = comparableHeading(heading);
    bool found = false;
    for (std::size_t i = 0; i < headings.size(); ++i) {
        if (comparableHeading(headings[i]) != wanted) {
            continue;
        }
        // A second column of the same heading takes the role too, and
        // columnProblems names both.
        if (found) {
            columns[i] = column;
        } else {
            columns = withColumn(std::move(columns), i, column);
        }
        found = true;
    }
    if (!found) {
        throw ProductListError("tidak ada kolom " + quotedName(heading) + " di baris pertama");
    }
    return columns;
}

std::vector<std::string> columnProblems(std::span<const std::string> headings,
                                        const ColumnAssignment& columns) {
    std::vector<std::string> problems;
    bool code = false;
    for (const ProductColumnNames& names : kColumns) {
        std::vector<std::string> holders;
        for (std::size_t i = 0; i < columns.size() && i < headings.size(); ++i) {
            if (columns[i] == names.column) {
                holders.push_back(headings[i]);
            }
        }
        code = code || (names.column == ProductColumn::Code && !holders.empty());
        if (holders.size() > 1) {
            problems.push_back("kolom " + listed(holders) + " sama-sama dibaca sebagai " +
                               std::string(names.role) + "; pilih satu");
        }
    }
    if (!code) {
        problems.push_back("tidak ada kolom kode (" + headingsOf(kColumns[0]) +
                           ") di baris pertama");
    }
    return problems;
}

}  // namespace kalvor
