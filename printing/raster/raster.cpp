#include "raster.h"

#include <algorithm>

namespace kalvor::raster {

Raster::Raster(int width, int height)
    : width((std::max(width, 0) + 7) / 8 * 8),
      height(std::max(height, 0)),
      bits(static_cast<std::size_t>(this->width / 8) * static_cast<std::size_t>(this->height)) {}

bool Raster::dot(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return false;
    }
    const std::size_t byte = static_cast<std::size_t>(y) * bytesPerRow() + x / 8;
    return (bits[byte] >> (7 - x % 8)) & 1;
}

void Raster::setDots(int y, int x0, int x1) {
    if (y < 0 || y >= height) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * bytesPerRow();
    for (int x = x0; x < x1; ++x) {
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
}

}  // namespace kalvor::raster
