#pragma once

#include <cstdint>

#include "spooler_backend.h"

namespace kalvor {

// The Windows spooler's status bits (PRINTER_INFO_2's Status and Attributes,
// JOB_INFO_1's Status) in IPP's terms, so that a Windows printer or job reads
// as a CUPS one. Plain arithmetic on the bits' winspool.h values: it is
// built, and tested, on every system.
PrinterStatus windowsPrinterStatus(std::uint32_t status, std::uint32_t attributes);
JobStatus windowsJobStatus(std::uint32_t status);

}  // namespace kalvor
