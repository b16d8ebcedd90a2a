#include "product_list.h"

#include <algorithm>
#include <optional>

#include "csv_records.h"
#include "file_problem.h"
#include "quoted_text.h"
#include "regular_file.h"
#include "text_encoding.h"

namespace kalvor {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSpaces = " \t";
constexpr std::size_t kMaxColumns = 320;

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(kSpaces) - first + 1));
}

std::vector<std::string> trimmedCells(const CsvRecord& record) {
    std::vector<std::string> cells;
    cells.reserve(record.fields.size());
    for (const std::string& field : record.fields) {
        cells.push_back(trimmed(field));
    }
    return cells;
}

bool isBlank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

std::string readingProblem(const CsvRecord& record) {
    if (record.unclosedQuote) {
        return "Tanda kutip tidak ditutup sampai akhir file";
    }
    return overLongValueProblem(record.longestField);
}

// A cell's value as a CSV field's is kept: without surrounding spaces, cut
// at kMaxProductValueBytes; returns the length it had.
std::size_t keepCell(std::string& cell) {
    const auto first = cell.find_first_not_of(kSpaces);
    if (first == std::string::npos) {
        cell.clear();
    } else {
        cell.erase(cell.find_last_not_of(kSpaces) + 1);
        cell.erase(0, first);
    }
    const std::size_t length = cell.size();
    if (length > kMaxProductValueBytes) {
        cell.resize(kMaxProductValueBytes);
        // A cut that splits a UTF-8 character drops its first bytes too.
        while (!cell.empty() && (static_cast<unsigned char>(cell.back()) & 0xC0) == 0x80) {
            cell.pop_back();
        }
        if (!cell.empty() && static_cast<unsigned char>(cell.back()) >= 0xC0) {
            cell.pop_back();
        }
    }
    return length;
}

// The row of a record under `columns`: a column the list has is present,
// empty where the record is short.
ProductRow productRow(const ColumnAssignment& columns, const ProductRecord& record) {
    const auto value = [&](ProductColumn column) -> std::optional<std::string> {
        const auto at = std::find(columns.begin(), columns.end(), std::optional(column));
        if (at == columns.end()) {
            return std::nullopt;
        }
        const auto position = static_cast<std::size_t>(at - columns.begin());
        return position < record.cells.size() ? record.cells[position] : std::string();
    };
    ProductRow row;
    row.line = record.line;
    row.code = value(ProductColumn::Code).value_or("");
    row.name = value(ProductColumn::Name);
    row.price = value(ProductColumn::Price);
    row.count = value(ProductColumn::Count);
    row.symbology = value(ProductColumn::Symbology);
    row.problem = record.problem;
    return row;
}

// The CSV text of the file's bytes, without a byte-order mark, or why it is
// no text.
std::string_view csvText(std::string_view bytes, ProductList& list) {
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        throw ProductListError("file ini UTF-16; simpan sebagai CSV UTF-8");
    }
    if (bytes.find('\0') != std::string_view::npos) {
        throw ProductListError("bukan file teks CSV (berisi byte 0)");
    }
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    list.fromWindows1252 = !isUtf8(bytes);
    return bytes;
}

// A record of a Windows-1252 text with its fields in UTF-8. The text is split
// as it is, since quotes, separators and line ends are the same bytes in both,
// and only the fields kept are converted: the list takes little more memory
// than the file, and the sizes it names are the file's. A field converted
// keeps as many bytes as one read from UTF-8 does.
const CsvRecord& inUtf8(const CsvRecord& record, CsvRecord& converted) {
    converted = record;
    for (std::string& field : converted.fields) {
        field = windows1252ToUtf8(field, kMaxProductValueBytes);
    }
    return converted;
}

// Reads at most `bytes.size()` bytes of a regular file into `bytes`; returns
// how many there were.
std::size_t readInto(const std::filesystem::path& file, std::string& bytes) {
    RegularFile regular(file);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t read = regular.read(bytes.data() + got, bytes.size() - got);
        if (read == 0) {
            break;
        }
        got += read;
    }
    return got;
}

std::string tooLarge(std::uintmax_t size) {
    return "file terlalu besar: " + std::to_string(size) + " byte (maks. " +
           std::to_string(kMaxProductListBytes / (1024 * 1024)) + " MB)";
}

}  // namespace

std::string overLongValueProblem(std::size_t bytes) {
    if (bytes > kMaxProductValueBytes) {
        return "Isi kolom terlalu panjang (" + std::to_string(bytes) + " byte, maks. " +
               std::to_string(kMaxProductValueBytes) + ")";
    }
    return {};
}

std::string tooManyProducts() {
    return "lebih dari " + std::to_string(kMaxProducts) + " produk";
}

void assignColumns(ProductList& list, ColumnAssignment columns) {
    columns.resize(list.headings.size());
    list.columns = std::move(columns);
    list.rows.clear();
    list.rows.reserve(list.records.size());
    for (const ProductRecord& record : list.records) {
        list.rows.push_back(productRow(list.columns, record));
    }
    list.ignoredColumns.clear();
    for (std::size_t i = 0; i < list.headings.size(); ++i) {
        if (!list.columns[i] && !list.headings[i].empty()) {
            list.ignoredColumns.push_back(list.headings[i]);
        }
    }
    list.problems = columnProblems(list.headings, list.columns);
}

ProductList parseProductList(std::string_view bytes) {
    if (bytes.size() > kMaxProductListBytes) {
        throw ProductListError(tooLarge(bytes.size()));
    }
    ProductList list;
    const std::string_view text = csvText(bytes, list);
    list.separator = detectSeparator(text);
    const CsvLimits limits{kMaxColumns, kMaxProductValueBytes};
    bool header = false;
    CsvRecord converted;
    forEachCsvRecord(text, list.separator, limits, [&](const CsvRecord& read) {
        const CsvRecord& record = list.fromWindows1252 ? inUtf8(read, converted) : read;
        if (isBlank(record)) {
            return;
        }
        if (!header) {
            list.headings = trimmedCells(record);
            header = true;
            return;
        }
        if (list.records.size() >= kMaxProducts) {
            throw ProductListError(tooManyProducts());
        }
        list.records.push_back({record.line, trimmedCells(record), readingProblem(record)});
    });
    if (!header) {
        throw ProductListError("file kosong: baris pertama harus menamai kolom");
    }
    assignColumns(list, recognisedColumns(list.headings));
    return list;
}

ProductList productListOfCells(std::vector<std::string> headings,
                               std::vector<ProductRecord> records) {
    ProductList list;
    for (std::string& heading : headings) {
        keepCell(heading);
    }
    list.headings = std::move(headings);
    for (ProductRecord& record : records) {
        std::size_t longest = 0;
        bool blank = true;
        for (std::string& cell : record.cells) {
            longest = std::max(longest, keepCell(cell));
            blank = blank && cell.empty();
        }
        if (blank) {
            continue;
        }
        if (list.records.size() >= kMaxProducts) {
            throw ProductListError(tooManyProducts());
        }
        if (record.problem.empty()) {
            record.problem = overLongValueProblem(longest);
        }
        list.records.push_back(std::move(record));
    }
    assignColumns(list, recognisedColumns(list.headings));
    return list;
}

ProductListError unreadableProductList(const std::filesystem::path& file, std::string_view reason) {
    return ProductListError("Daftar produk " + quotedPath(file.filename()) +
                            " tidak dapat dibaca: " + std::string(reason) + ".");
}

std::string readProductListBytes(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::status(file, error))) {
        throw unreadableProductList(file, fileProblem(file, error));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw unreadableProductList(file, fileProblem(file, error));
    }
    if (size > kMaxProductListBytes) {
        throw unreadableProductList(file, tooLarge(size));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    try {
        bytes.resize(readInto(file, bytes));
    } catch (const std::filesystem::filesystem_error& e) {
        throw unreadableProductList(file, fileProblem(file, e.code()));
    }
    return bytes;
}

ProductList readProductList(const std::filesystem::path& file) {
    const std::string bytes = readProductListBytes(file);
    try {
        return parseProductList(bytes);
    } catch (const ProductListError& e) {
        throw unreadableProductList(file, e.what());
    }
}

}  // namespace kalvor
