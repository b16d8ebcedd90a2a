#include "product_list.h"

#include <algorithm>
#include <array>
#include <optional>

#include "ascii_case.h"
#include "csv_records.h"
#include "file_problem.h"
#include "quoted_text.h"
#include "regular_file.h"
#include "text_encoding.h"

namespace kalvor {

namespace {

enum class Column { Code, Name, Price, Count, Symbology };

struct ColumnNames {
    Column column;
    std::array<std::string_view, 3> names;  // lower case; "" fills the row
};

constexpr std::array kColumns{
    ColumnNames{Column::Code, {"kode", "code", "barcode"}},
    ColumnNames{Column::Name, {"nama", "name", ""}},
    ColumnNames{Column::Price, {"harga", "price", ""}},
    ColumnNames{Column::Count, {"jumlah", "qty", "copies"}},
    ColumnNames{Column::Symbology, {"tipe", "symbology", ""}},
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSpaces = " \t";

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(kSpaces) - first + 1));
}

std::optional<Column> columnNamed(std::string_view header) {
    const std::string name = lowerAscii(trimmed(header));
    for (const ColumnNames& entry : kColumns) {
        if (!name.empty() &&
            std::find(entry.names.begin(), entry.names.end(), name) != entry.names.end()) {
            return entry.column;
        }
    }
    return std::nullopt;
}

// Where each column the program uses stands in a row.
struct Header {
    std::array<std::optional<std::size_t>, kColumns.size()> positions;
    std::vector<std::string> ignored;

    const std::optional<std::size_t>& position(Column column) const {
        return positions[static_cast<std::size_t>(column)];
    }
};

Header readHeader(const CsvRecord& record) {
    Header header;
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        const auto column = columnNamed(record.fields[i]);
        if (column && !header.positions[static_cast<std::size_t>(*column)]) {
            header.positions[static_cast<std::size_t>(*column)] = i;
        } else if (!trimmed(record.fields[i]).empty()) {
            header.ignored.push_back(trimmed(record.fields[i]));
        }
    }
    if (!header.position(Column::Code)) {
        throw ProductListError("tidak ada kolom kode (kode, code atau barcode) di baris pertama");
    }
    return header;
}

bool isBlank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trimmed(field).empty(); });
}

std::string readingProblem(const CsvRecord& record) {
    if (record.unclosedQuote) {
        return "Tanda kutip tidak ditutup sampai akhir file";
    }
    if (record.longestField > kMaxProductValueBytes) {
        return "Isi kolom terlalu panjang (" + std::to_string(record.longestField) +
               " byte, maks. " + std::to_string(kMaxProductValueBytes) + ")";
    }
    return {};
}

ProductRow productRow(const Header& header, const CsvRecord& record) {
    const auto value = [&](Column column) -> std::optional<std::string> {
        const auto& position = header.position(column);
        if (!position) {
            return std::nullopt;
        }
        return *position < record.fields.size() ? trimmed(record.fields[*position]) : std::string();
    };
    ProductRow row;
    row.line = record.line;
    row.code = value(Column::Code).value_or("");
    row.name = value(Column::Name);
    row.price = value(Column::Price);
    row.count = value(Column::Count);
    row.symbology = value(Column::Symbology);
    row.problem = readingProblem(record);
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

ProductList parseProductList(std::string_view bytes) {
    if (bytes.size() > kMaxProductListBytes) {
        throw ProductListError(tooLarge(bytes.size()));
    }
    ProductList list;
    const std::string_view text = csvText(bytes, list);
    list.separator = detectSeparator(text);
    const CsvLimits limits{kColumns.size() * 64, kMaxProductValueBytes};
    std::optional<Header> header;
    CsvRecord converted;
    forEachCsvRecord(text, list.separator, limits, [&](const CsvRecord& read) {
        const CsvRecord& record = list.fromWindows1252 ? inUtf8(read, converted) : read;
        if (isBlank(record)) {
            return;
        }
        if (!header) {
            header = readHeader(record);
            return;
        }
        if (list.rows.size() >= kMaxProducts) {
            throw ProductListError("lebih dari " + std::to_string(kMaxProducts) + " produk");
        }
        list.rows.push_back(productRow(*header, record));
    });
    if (!header) {
        throw ProductListError("file kosong: baris pertama harus menamai kolom");
    }
    list.ignoredColumns = std::move(header->ignored);
    return list;
}

ProductList readProductList(const std::filesystem::path& file) {
    const std::string name = quotedPath(file.filename());
    const auto failed = [&](const std::string& reason) {
        return ProductListError("Daftar produk " + name + " tidak dapat dibaca: " + reason + ".");
    };
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::status(file, error))) {
        throw failed(fileProblem(file, error));
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        throw failed(fileProblem(file, error));
    }
    if (size > kMaxProductListBytes) {
        throw failed(tooLarge(size));
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    try {
        bytes.resize(readInto(file, bytes));
    } catch (const std::filesystem::filesystem_error& e) {
        throw failed(fileProblem(file, e.code()));
    }
    try {
        return parseProductList(bytes);
    } catch (const ProductListError& e) {
        throw failed(e.what());
    }
}

}  // namespace kalvor
