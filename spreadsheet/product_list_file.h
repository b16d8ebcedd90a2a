#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "definition/product_list.h"

namespace kalvor {

class Workbook;

// A product list file as "Cetak Daftar Produk..." and --print-list open it:
// a CSV text, or a workbook (.xlsx, .ods) and its sheets, told apart by
// content whatever the file's name says. Each sheet reads into the same
// ProductList a CSV file does, so the columns, checks and bounds are the
// same. Every error is a ProductListError naming the file (and the sheet).
class ProductListFile {
  public:
    explicit ProductListFile(const std::filesystem::path& file);
    ~ProductListFile();
    ProductListFile(ProductListFile&&) noexcept;
    ProductListFile& operator=(ProductListFile&&) noexcept;

    // The workbook's sheets, in its order; empty for a CSV file.
    const std::vector<std::string>& sheets() const;

    // Whether the user hid sheet `index`; false for a CSV file.
    bool sheetHidden(std::size_t index) const;

    // The list of sheet `index`; a CSV file's list whatever the index.
    ProductList list(std::size_t index) const;

    // The sheet a user means without naming one, and its list: the first
    // shown sheet whose headings name a code column, else the first shown
    // sheet. A hidden sheet is never it while any is shown. A sheet that
    // cannot be read is passed over, unless none can be.
    std::pair<std::size_t, ProductList> firstList() const;

    // The sheet called `name` (letter case ignored); throws naming the
    // sheets the file has.
    std::size_t sheetNamed(std::string_view name) const;

  private:
    std::filesystem::path file_;
    std::unique_ptr<std::string> bytes_;  // the workbook reads from them in place
    std::unique_ptr<Workbook> workbook_;
};

}  // namespace kalvor
