#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "tests/printing/hex_bytes.h"

namespace kalvor::testing {

// The default definition file a fresh installation writes.
inline std::string defaultDefinitionFile() {
    return "ULANG\r\nEAN 13\r\n8995232700427\r\n41\r\n5\r\n1\r\nTOLVAN SOFTWARE\r\nURUT\r\n"
           "Code 39\r\n100010\r\n41\r\n5\r\n1\r\nTOLVAN SOFTWARE\r\n0\r\n0\r\n\r\n\r\n\r\n\r\n"
           "\r\n\r\n1\r\n\r\n\r\n";
}

// The job of the default set-up on the Ulang page: five labels.
inline std::string defaultUlangJob() {
    std::string label = "TOLVAN SOFTWARE\r\n" + hex("1B 61 00 1D 68 29 1D 48 32 1D 6B 02") +
                        "8995232700427" + hex("00 1B 61 00 0D 0A");
    std::string job;
    for (int i = 0; i < 5; ++i) {
        job += label;
    }
    return job;
}

}  // namespace kalvor::testing
