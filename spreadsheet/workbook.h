#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "definition/product_list.h"

namespace kalvor {

// A workbook's sheets, each read into a product list when asked for. Reasons
// a sheet cannot be read throw ProductListError without the file's name.
class Workbook {
  public:
    virtual ~Workbook() = default;
    virtual const std::vector<std::string>& sheetNames() const = 0;
    virtual ProductList sheet(std::size_t index) const = 0;
    // A sheet the user hid: no list is read from it unless it is asked for.
    virtual bool sheetHidden(std::size_t index) const = 0;
};

// The workbook in `bytes` (which must outlive it): an Office Open XML
// (.xlsx) or OpenDocument (.ods) spreadsheet, told by its content. None for
// bytes that are no ZIP archive nor an encrypted Office file: a CSV text.
// Throws for a ZIP archive that is neither, an encrypted workbook, an Excel
// 97-2003 file (.xls) and a corrupt archive.
std::unique_ptr<Workbook> openWorkbook(std::string_view bytes);

}  // namespace kalvor
