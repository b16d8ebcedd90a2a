#pragma once

// The Windows spooler calls that read the printer list, as one table. The
// spooler back-end calls them through it, so that a test can stand in for a
// spooler that cannot give its list (the Print Spooler service stopped).
// Windows only.

#include <windows.h>
#include <winspool.h>

namespace kalvor {

struct WinPrinterListApi {
    decltype(&::EnumPrintersW) enumPrinters = &::EnumPrintersW;
    decltype(&::GetDefaultPrinterW) getDefaultPrinter = &::GetDefaultPrinterW;
};

}  // namespace kalvor
