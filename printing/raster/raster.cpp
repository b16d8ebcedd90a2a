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
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width);
    if (y < 0 || y >= height || x0 >= x1) {
        return;
    }
    std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * bytesPerRow();
    const int first = x0 / 8;
    const int last = (x1 - 1) / 8;
    const auto head = static_cast<std::uint8_t>(0xFF >> (x0 % 8));
    const auto tail = static_cast<std::uint8_t>(0xFF << (7 - (x1 - 1) % 8));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::fill(row + first + 1, row + last, std::uint8_t{0xFF});
    row[last] |= tail;
}

void Raster::paste(const Raster& other, int x, int y) {
    const int shift = ((x % 8) + 8) % 8;
    const int firstByte = (x - shift) / 8;  // the byte of this row the other's first byte starts in
    for (int row = std::max(0, -y); row < other.height && y + row < height; ++row) {
        const std::uint8_t* from =
            other.bits.data() + static_cast<std::size_t>(row) * other.bytesPerRow();
        std::uint8_t* to = bits.data() + static_cast<std::size_t>(y + row) * bytesPerRow();
        for (int i = 0; i < other.bytesPerRow(); ++i) {
            if (from[i] == 0) {
                continue;
            }
            const int at = firstByte + i;
            if (at >= 0 && at < bytesPerRow()) {
                to[at] |= static_cast<std::uint8_t>(from[i] >> shift);
            }
            if (shift != 0 && at + 1 >= 0 && at + 1 < bytesPerRow()) {
                to[at + 1] |= static_cast<std::uint8_t>(from[i] << (8 - shift));
            }
        }
    }
}

void Raster::repeatRow(int from, int to, int rows) {
    if (from < 0 || from >= height) {
        return;
    }
    const std::size_t size = static_cast<std::size_t>(bytesPerRow());
    const std::uint8_t* source = bits.data() + static_cast<std::size_t>(from) * size;
    for (int y = std::max(to, 0); y < std::min(to + rows, height); ++y) {
        std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * size;
        for (std::size_t i = 0; i < size; ++i) {
            row[i] |= source[i];
        }
    }
}

}  // namespace kalvor::raster
