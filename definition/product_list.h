#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "product_columns.h"

namespace kalvor {

// A product list that cannot be read at all; the text says why, and names
// the file when it was read from one.
class ProductListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One product as its row in the list gives it. A value is present when the
// list has its column, also when the row leaves it empty.
struct ProductRow {
    int line = 0;  // the file line the row starts on
    std::string code;
    std::optional<std::string> name;
    std::optional<std::string> price;
    std::optional<std::string> count;
    std::optional<std::string> symbology;
    std::string problem;  // what reading the row found wrong, empty when nothing
};

// One line of a list as read: every cell, in column order.
struct ProductRecord {
    int line = 0;
    std::vector<std::string> cells;  // without surrounding spaces
    std::string problem;             // what reading it found wrong
};

// A product list: a CSV file as spreadsheet programs save it, its first line
// naming the columns. The rows, the columns left out and the problems follow
// `columns`, which assignColumns sets: at first the headings table's reading
// (recognisedColumns).
struct ProductList {
    std::vector<std::string> headings;  // the first line's cells
    std::vector<ProductRecord> records;
    ColumnAssignment columns;
    std::vector<ProductRow> rows;             // in file order, blank lines left out
    std::vector<std::string> ignoredColumns;  // the headings of the columns left out
    std::vector<std::string> problems;        // columnProblems: nothing prints while any stands
    char separator = ',';
    bool fromWindows1252 = false;  // the file was not UTF-8 and was converted
    std::size_t hiddenRows = 0;    // rows of a sheet the user hid or filtered out, left out
};

// Reads the rows anew with `columns`, one entry a heading. A column two
// columns hold takes the first one's values.
void assignColumns(ProductList& list, ColumnAssignment columns);

// Bounds on what is read, so that a hostile file is refused or cut rather
// than exhausting the machine. Sizes are the file's bytes, before any
// conversion to UTF-8.
inline constexpr std::uintmax_t kMaxProductListBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxProducts = 100'000;
inline constexpr std::size_t kMaxProductValueBytes = 256;

// Reads a product list from the bytes of a CSV file: UTF-8 with or without a
// byte-order mark, otherwise Windows-1252; comma, semicolon or tab separated
// as the header line shows; its columns as the headings table reads them
// (see product_columns.h). Throws ProductListError for text that is no CSV
// (NUL bytes, UTF-16), an empty file and beyond the bounds above; a list
// without a code column reads, with its problem.
ProductList parseProductList(std::string_view bytes);

// parseProductList of a file's bytes; the error names the file.
ProductList readProductList(const std::filesystem::path& file);

// The bytes of a product list file, at most kMaxProductListBytes, read as
// readProductList reads them: only from a regular file. The error names
// the file.
std::string readProductListBytes(const std::filesystem::path& file);

// "Daftar produk "NAME" tidak dapat dibaca: REASON.", the error of every
// list that cannot be read.
ProductListError unreadableProductList(const std::filesystem::path& file, std::string_view reason);

// A list of cells read elsewhere (a workbook's sheet) under the same rules
// as a CSV file's: the cells without surrounding spaces, a value beyond
// kMaxProductValueBytes cut and named as the row's problem, blank lines left
// out, the columns as the headings table reads `headings`. Throws
// ProductListError beyond kMaxProducts.
ProductList productListOfCells(std::vector<std::string> headings,
                               std::vector<ProductRecord> records);

// A row's problem when its longest value had `bytes` bytes before it was
// cut; empty within kMaxProductValueBytes.
std::string overLongValueProblem(std::size_t bytes);

// The reason a list of more than kMaxProducts rows is refused.
std::string tooManyProducts();

}  // namespace kalvor
