#pragma once

#include <cstdint>
#include <vector>

namespace kalvor::raster {

// A picture of printer dots as thermal printers take it: rows from the top,
// each a whole number of bytes, the leftmost dot in the top bit of a row's
// first byte, a set bit a black dot.
struct Raster {
    int width = 0;  // in dots, a multiple of 8
    int height = 0;
    std::vector<std::uint8_t> bits;

    Raster() = default;
    // All white; `width` rounded up to whole bytes.
    Raster(int width, int height);

    int bytesPerRow() const { return width / 8; }
    bool dot(int x, int y) const;
    // Dots x0 to x1 (exclusive) of row y black; what lies outside is left out.
    void setDots(int y, int x0, int x1);
    // Ors the dots of `other` in, its top left corner at (x, y); what falls
    // outside is left out.
    void paste(const Raster& other, int x, int y);
    // Ors row `from` into rows `to` to `to + rows` (exclusive), those inside.
    void repeatRow(int from, int to, int rows);
    bool operator==(const Raster&) const = default;
};

}  // namespace kalvor::raster
