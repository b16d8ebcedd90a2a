#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace kalvor::testing {

// A barcode zbar found: its symbology as zbar names it and its data.
struct ScannedCode {
    std::string symbology;
    std::string data;
};

// Every EAN 13, EAN 8, UPC-A, Code 39 and Codabar symbol zbar reads in the
// image; UPC-A is reported as such, not as EAN 13.
std::vector<ScannedCode> scanCodes(const QImage& image);

}  // namespace kalvor::testing
