#pragma once

#include <memory>

#include "workbook.h"
#include "zip_archive.h"

namespace kalvor {

// An OpenDocument spreadsheet (.ods) in `archive`.
std::unique_ptr<Workbook> odsWorkbook(std::unique_ptr<ZipArchive> archive);

}  // namespace kalvor
