#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor::testing {

// The pictures in a job's bytes, read here from the printers' references
// and not by the program's own reader: ESC/POS GS v 0 (1D 76 30 m xL xH yL
// yH, then the rows, 1 a black dot) and TSPL BITMAP (x,y,width in bytes,
// height,mode, then the rows, 0 a black dot).
struct SentPicture {
    int x = 0;  // TSPL only
    int y = 0;  // TSPL; on ESC/POS the picture's first row in the stack
    int bytesPerRow = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;  // 1 a black dot

    bool dot(int column, int row) const {
        if (column < 0 || row < 0 || column >= bytesPerRow * 8 || row >= height) {
            return false;
        }
        const std::uint8_t byte = rows[static_cast<std::size_t>(row) * bytesPerRow + column / 8];
        return (byte >> (7 - column % 8)) & 1;
    }
};

inline int littleEndian(std::string_view bytes, std::size_t pos) {
    return static_cast<std::uint8_t>(bytes[pos]) | static_cast<std::uint8_t>(bytes[pos + 1]) << 8;
}

// Every GS v 0 of an ESC/POS job, in order.
inline std::vector<SentPicture> escposBands(std::string_view bytes) {
    const std::string_view prefix("\x1D\x76\x30", 3);
    std::vector<SentPicture> bands;
    int stacked = 0;
    for (std::size_t pos = bytes.find(prefix); pos != std::string_view::npos;
         pos = bytes.find(prefix, pos)) {
        if (bytes.size() < pos + 8) {
            throw std::runtime_error("GS v 0 cut short");
        }
        SentPicture band;
        band.y = stacked;
        band.bytesPerRow = littleEndian(bytes, pos + 4);
        band.height = littleEndian(bytes, pos + 6);
        const std::size_t size = static_cast<std::size_t>(band.bytesPerRow) * band.height;
        if (bytes.size() < pos + 8 + size) {
            throw std::runtime_error("GS v 0 data cut short");
        }
        band.rows.assign(bytes.begin() + pos + 8, bytes.begin() + pos + 8 + size);
        stacked += band.height;
        pos += 8 + size;
        bands.push_back(std::move(band));
    }
    return bands;
}

// The bands of an ESC/POS job stacked into one picture, as the paper takes them.
inline SentPicture stackedBands(const std::vector<SentPicture>& bands) {
    SentPicture picture;
    for (const SentPicture& band : bands) {
        if (picture.bytesPerRow != 0 && band.bytesPerRow != picture.bytesPerRow) {
            throw std::runtime_error("bands of different widths");
        }
        picture.bytesPerRow = band.bytesPerRow;
        picture.height += band.height;
        picture.rows.insert(picture.rows.end(), band.rows.begin(), band.rows.end());
    }
    return picture;
}

// Every BITMAP of a TSPL job, in order, its rows turned to 1 a black dot.
inline std::vector<SentPicture> tsplBitmaps(std::string_view bytes) {
    std::vector<SentPicture> bitmaps;
    for (std::size_t pos = bytes.find("BITMAP "); pos != std::string_view::npos;
         pos = bytes.find("BITMAP ", pos)) {
        std::size_t at = pos + 7;
        int numbers[5]{};
        for (int& number : numbers) {
            const std::size_t comma = bytes.find(',', at);
            if (comma == std::string_view::npos) {
                throw std::runtime_error("BITMAP without its parameters");
            }
            number = std::stoi(std::string(bytes.substr(at, comma - at)));
            at = comma + 1;
        }
        SentPicture bitmap{numbers[0], numbers[1], numbers[2], numbers[3], {}};
        const std::size_t size = static_cast<std::size_t>(bitmap.bytesPerRow) * bitmap.height;
        if (bytes.size() < at + size) {
            throw std::runtime_error("BITMAP data cut short");
        }
        for (std::size_t i = 0; i < size; ++i) {
            bitmap.rows.push_back(static_cast<std::uint8_t>(~bytes[at + i]));
        }
        pos = at + size;
        bitmaps.push_back(std::move(bitmap));
    }
    return bitmaps;
}

// Rows `top` to `top + rows` of the picture as a binary PBM (P4, 1 black),
// with `border` white dots around.
inline std::string pbm(const SentPicture& picture, int top, int rows, int border = 24) {
    const int width = picture.bytesPerRow * 8 + 2 * border;
    const int height = rows + 2 * border;
    const int bytesPerRow = (width + 7) / 8;
    std::string image = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    const std::size_t start = image.size();
    image.resize(start + static_cast<std::size_t>(bytesPerRow) * height, '\0');
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < picture.bytesPerRow * 8; ++x) {
            if (picture.dot(x, top + y)) {
                const int column = x + border;
                image[start + static_cast<std::size_t>(y + border) * bytesPerRow + column / 8] |=
                    static_cast<char>(0x80 >> (column % 8));
            }
        }
    }
    return image;
}

inline std::string pbm(const SentPicture& picture) {
    return pbm(picture, 0, picture.height);
}

}  // namespace kalvor::testing
