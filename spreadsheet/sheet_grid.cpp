#include "sheet_grid.h"

#include <algorithm>

namespace kalvor {

namespace {

// Rows above the products that a heading may take (a title, headings of
// two lines).
constexpr std::size_t kHeadingRows = 16;
// A merged heading spans at most this many lines.
constexpr int kHeadingLines = 3;
constexpr std::size_t kMaxMergedAreas = 100'000;

// At most kMaxProductValueBytes of `text`, not ending inside a UTF-8
// character.
std::string_view cut(std::string_view text) {
    if (text.size() <= kMaxProductValueBytes) {
        return text;
    }
    std::size_t end = kMaxProductValueBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

const std::string& cellOf(const SheetGrid::Row& row, std::size_t column) {
    static const std::string empty;
    return column < row.cells.size() ? row.cells[column] : empty;
}

// A row that holds one value, in cells merged across columns: a title
// above the headings ("Daftar Harga Toko Makmur").
bool isTitle(const SheetGrid::Row& row, const std::vector<SheetGrid::Area>& merged) {
    const auto filled = std::count_if(row.cells.begin(), row.cells.end(),
                                      [](const std::string& cell) { return !cell.empty(); });
    if (filled != 1) {
        return false;
    }
    const auto column = static_cast<std::size_t>(
        std::find_if(row.cells.begin(), row.cells.end(),
                     [](const std::string& cell) { return !cell.empty(); }) -
        row.cells.begin());
    return std::any_of(merged.begin(), merged.end(), [&](const SheetGrid::Area& area) {
        return area.row == row.line && area.column == column && area.lastColumn > column;
    });
}

// The heading's lines reach as far as its merged cells do downwards.
int lastHeadingLine(int line, const std::vector<SheetGrid::Area>& merged) {
    int last = line;
    for (const SheetGrid::Area& area : merged) {
        if (area.row == line) {
            last = std::max(last, std::min(area.lastRow, line + kHeadingLines - 1));
        }
    }
    return last;
}

// Each merged area's value in every cell it covers, within the heading's
// lines: "Harga" over two columns heads both.
void spreadMerged(std::vector<SheetGrid::Row>& heading,
                  const std::vector<SheetGrid::Area>& merged) {
    for (const SheetGrid::Area& area : merged) {
        const auto top =
            std::find_if(heading.begin(), heading.end(),
                         [&](const SheetGrid::Row& row) { return row.line == area.row; });
        if (top == heading.end()) {
            continue;
        }
        const std::string value = cellOf(*top, area.column);
        const std::size_t last = std::min(area.lastColumn, SheetGrid::kMaxColumns - 1);
        for (SheetGrid::Row& row : heading) {
            if (row.line < area.row || row.line > area.lastRow) {
                continue;
            }
            row.cells.resize(std::max(row.cells.size(), last + 1));
            for (std::size_t column = area.column; column <= last; ++column) {
                if (row.cells[column].empty()) {
                    row.cells[column] = value;
                }
            }
        }
    }
}

// A column's heading: its lines' values, one after the other, a value the
// line above already gave said once ("Harga" over "Jual" is "Harga Jual").
std::string headingOf(const std::vector<SheetGrid::Row>& heading, std::size_t column) {
    std::string text;
    std::string last;
    for (const SheetGrid::Row& row : heading) {
        const std::string& value = cellOf(row, column);
        if (value.empty() || value == last) {
            continue;
        }
        text += text.empty() ? "" : " ";
        text += value;
        last = value;
    }
    return text;
}

std::vector<std::string> kept(std::vector<std::string>& cells,
                              const std::vector<std::size_t>& columns) {
    std::vector<std::string> values;
    values.reserve(columns.size());
    for (const std::size_t column : columns) {
        values.push_back(column < cells.size() ? std::move(cells[column]) : std::string());
    }
    return values;
}

}  // namespace

void SheetGrid::startRow(int line, bool hidden) {
    current_ = Row{line, {}, 0};
    currentHidden_ = hidden;
}

void SheetGrid::setCell(std::size_t column, std::string_view text) {
    if (column >= kMaxColumns || text.empty()) {
        return;
    }
    const std::string_view value = cut(text);
    textBytes_ += value.size();
    if (textBytes_ > kMaxTextBytes) {
        throw ProductListError("isi lembar lebih dari " +
                               std::to_string(kMaxTextBytes / (1024 * 1024)) + " MB");
    }
    current_.longest = std::max(current_.longest, text.size());
    if (current_.cells.size() <= column) {
        current_.cells.resize(column + 1);
    }
    current_.cells[column] = value;
}

void SheetGrid::endRow(int copies) {
    const bool blank = std::all_of(
        current_.cells.begin(), current_.cells.end(),
        [](const std::string& cell) { return cell.find_first_not_of(" \t") == std::string::npos; });
    if (blank) {
        return;
    }
    if (currentHidden_) {
        hiddenRows_ += static_cast<std::size_t>(copies);
        return;
    }
    const int line = current_.line;
    for (int copy = 0; copy < copies; ++copy) {
        if (rows_.size() >= kMaxProducts + kHeadingRows) {
            throw ProductListError(tooManyProducts());
        }
        if (copy > 0) {
            textBytes_ += current_.cells.size();
            if (textBytes_ > kMaxTextBytes) {
                throw ProductListError(tooManyProducts());
            }
        }
        rows_.push_back(copy + 1 == copies ? std::move(current_) : current_);
        rows_.back().line = line + copy;
    }
}

void SheetGrid::merge(int row, std::size_t column, int lastRow, std::size_t lastColumn) {
    if (merged_.size() < kMaxMergedAreas && lastRow >= row && lastColumn >= column) {
        merged_.push_back({row, column, lastRow, lastColumn});
    }
}

// The heading line is the first row that holds values, after titles; with
// the lines its merged cells reach down to. Columns empty in every row are
// left out, as are the empty rows.
ProductList SheetGrid::productList() && {
    if (rows_.empty()) {
        if (hiddenRows_ > 0) {
            throw ProductListError("semua baris lembar ini tersembunyi");
        }
        throw ProductListError("lembar kosong: baris pertama harus menamai kolom");
    }
    std::size_t first = 0;
    while (first + 1 < rows_.size() && isTitle(rows_[first], merged_)) {
        ++first;
    }
    const int lastLine = lastHeadingLine(rows_[first].line, merged_);
    std::size_t data = first;
    while (data < rows_.size() && rows_[data].line <= lastLine) {
        ++data;
    }
    std::vector<Row> heading(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                             rows_.begin() + static_cast<std::ptrdiff_t>(data));
    spreadMerged(heading, merged_);
    std::vector<bool> filled;
    for (std::size_t i = data; i < rows_.size(); ++i) {
        const std::vector<std::string>& cells = rows_[i].cells;
        filled.resize(std::max(filled.size(), cells.size()));
        for (std::size_t column = 0; column < cells.size(); ++column) {
            filled[column] = filled[column] || !cells[column].empty();
        }
    }
    for (const Row& row : heading) {
        filled.resize(std::max(filled.size(), row.cells.size()));
    }
    std::vector<std::size_t> columns;
    std::vector<std::string> headings;
    for (std::size_t column = 0; column < filled.size(); ++column) {
        std::string text = headingOf(heading, column);
        if (!text.empty() || filled[column]) {
            columns.push_back(column);
            headings.push_back(std::move(text));
        }
    }
    std::vector<ProductRecord> records;
    records.reserve(rows_.size() - data);
    for (std::size_t i = data; i < rows_.size(); ++i) {
        records.push_back(
            {rows_[i].line, kept(rows_[i].cells, columns), overLongValueProblem(rows_[i].longest)});
    }
    rows_.clear();
    ProductList list = productListOfCells(std::move(headings), std::move(records));
    list.hiddenRows = hiddenRows_;
    return list;
}

}  // namespace kalvor
