#pragma once

#include <memory>

#include "workbook.h"
#include "zip_archive.h"

namespace kalvor {

// An Office Open XML workbook (.xlsx) in `archive`.
std::unique_ptr<Workbook> xlsxWorkbook(std::unique_ptr<ZipArchive> archive);

}  // namespace kalvor
