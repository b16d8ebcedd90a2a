#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// What a column of a product list holds.
enum class ProductColumn { Code, Name, Price, Count, Symbology };

// One column's names: the word the command line and kalvor.ini take, the
// caption the window and the checks show, and the headings that shops'
// spreadsheets and point-of-sale exports give it, in Indonesian and English.
struct ProductColumnNames {
    ProductColumn column;
    std::string_view role;     // "kode"
    std::string_view caption;  // "Kode"
    std::span<const std::string_view> headings;
};

// Every column, in the window's order; the one table of accepted headings.
std::span<const ProductColumnNames> productColumns();
const ProductColumnNames& productColumnNames(ProductColumn column);

// The word for a column left out: the window's drop-down and kalvor.ini.
inline constexpr std::string_view kIgnoredRole = "abaikan";

// A heading as headings compare: its ASCII letters in lower case and its
// digits, every space, underscore and punctuation mark left out; other
// UTF-8 characters as they are. "Nama_Produk", "nama produk" and
// "NAMA-PRODUK." compare equal.
std::string comparableHeading(std::string_view heading);

// The column a heading names by the table, if any: compared as
// comparableHeading does, word by word with "Hrg", "Brg" and "Jml" read as
// "Harga", "Barang" and "Jumlah", and without a unit in brackets or after a
// "/" ("Harga Jual (Rp)", "Harga Jual/Pcs" and "Hrg Jual" are "Harga Jual").
std::optional<ProductColumn> columnOfHeading(std::string_view heading);

// The column a role word names ("kode", letter case ignored), if any.
std::optional<ProductColumn> columnOfRole(std::string_view role);

// The accepted headings as a user reads them:
// "Kode: Kode, Kode Barang, ...; Nama: ...".
std::string acceptedHeadingsText();

// What each column of a list is, one entry a column; none where it is left
// out.
using ColumnAssignment = std::vector<std::optional<ProductColumn>>;

// The table's reading of a list's headings.
ColumnAssignment recognisedColumns(std::span<const std::string> headings);

// `columns` with column `index` made `column` (none: left out); a column
// that held `column` before is left out, so the choice wins.
ColumnAssignment withColumn(ColumnAssignment columns, std::size_t index,
                            std::optional<ProductColumn> column);

// `columns` with the columns headed `given`'s HEADING made its role, as the
// command line's --column HEADING=ROLE says it. Throws ProductListError
// naming what is wrong: no "=", a role that is none of the five, a heading
// the list does not have.
ColumnAssignment withNamedColumn(ColumnAssignment columns, std::span<const std::string> headings,
                                 std::string_view given);

// What keeps the list from printing, each naming the headings: a column
// two columns hold, no code column. Empty when the list can print.
std::vector<std::string> columnProblems(std::span<const std::string> headings,
                                        const ColumnAssignment& columns);

}  // namespace kalvor
