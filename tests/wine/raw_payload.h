#pragma once

#include <string>

namespace kalvor::testing {

// The job the Windows test program prints and the end-to-end test expects:
// every byte value from 00 to FF once, in order, then a block several times
// the printer object's buffer, so that the job reaches the spooler in more
// than one piece and every byte value occurs at many offsets.
std::string rawPayloadHead();
std::string rawPayloadBlock();
std::string rawPayload();  // head, then block

// The short job printed after an aborted one.
inline constexpr const char* kAfterAbort = "printed after an aborted job\r\n";

}  // namespace kalvor::testing
