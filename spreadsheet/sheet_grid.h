#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "definition/product_list.h"

namespace kalvor {

// A sheet's cells as the spreadsheet shows them, gathered while its XML is
// read: only rows that hold a value, each cell cut at the product list's
// bound, the merged areas. Bounded as it grows, so a hostile sheet stops
// with a ProductListError instead of filling the memory.
class SheetGrid {
  public:
    // Columns beyond this are not kept (a product list has a handful).
    static constexpr std::size_t kMaxColumns = 320;
    // Text kept from all cells together.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024 * 1024;

    // Cells of row `line` (from 1) follow, in any column order. A row the
    // user hid (or a filter did) is left out and counted.
    void startRow(int line, bool hidden = false);
    // A value in column `column` (from 0) of the current row, as shown.
    void setCell(std::size_t column, std::string_view text);
    // Ends the current row; a row without values is dropped. `copies` rows
    // alike follow it (a row repeated).
    void endRow(int copies = 1);

    // Cells merged from (row, column) to (lastRow, lastColumn), inclusive.
    void merge(int row, std::size_t column, int lastRow, std::size_t lastColumn);

    // The product list the sheet holds: see sheet_grid.cpp for how its
    // heading line is found.
    ProductList productList() &&;

    struct Row {
        int line = 0;
        std::vector<std::string> cells;
        std::size_t longest = 0;  // the longest value's bytes before it was cut
    };
    struct Area {
        int row;
        std::size_t column;
        int lastRow;
        std::size_t lastColumn;
    };

  private:
    std::vector<Row> rows_;
    std::vector<Area> merged_;
    Row current_;
    bool currentHidden_ = false;
    std::size_t hiddenRows_ = 0;
    std::size_t textBytes_ = 0;
};

}  // namespace kalvor
