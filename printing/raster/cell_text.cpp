#include "cell_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "definition/utf8_text.h"
#include "printer_typeface.h"

namespace kalvor::raster {

namespace {

constexpr int kSmallestSize = 2;

// One character drawn in its cell: the cell's rows, 1 a black dot.
using Cell = Raster;

// The typeface's file, as fontconfig finds it by family name. A match of
// another family (fontconfig always offers one) is no match.
std::string typefaceFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kPrinterTypeface));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(kPrinterTypeface)) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (file.empty()) {
        throw std::runtime_error(std::string("huruf ") + kPrinterTypeface +
                                 " tidak terpasang (paket fonts-dejavu-core)");
    }
    return file;
}

// The typeface, loaded once, and each character drawn at each cell size
// asked for, kept for the run: a job's labels use few of both.
class Typeface {
  public:
    Typeface() {
        // Found first: a typeface missing throws before FreeType holds anything.
        const std::string file = typefaceFile();
        if (FT_Init_FreeType(&library_) != 0) {
            throw std::runtime_error("FreeType tidak dapat dimulai");
        }
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
            FT_Done_FreeType(library_);
            throw std::runtime_error("huruf " + file + " tidak terbaca");
        }
    }
    ~Typeface() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    const Cell& cell(char32_t character, int cellWidth, int cellHeight) {
        const std::lock_guard lock(drawing_);
        const Key key{character, cellWidth, cellHeight};
        auto found = cells_.find(key);
        if (found == cells_.end()) {
            found = cells_.emplace(key, drawCell(character, cellWidth, cellHeight)).first;
        }
        return found->second;
    }

  private:
    using Key = std::tuple<char32_t, int, int>;

    // The character's advance and the line's height at a pixel size, in dots.
    bool fits(int size, int cellWidth, int cellHeight) {
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        if (FT_Load_Char(face_, 'M', FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) {
            return false;
        }
        const long advance = (face_->glyph->advance.x + 63) >> 6;
        const long height = (face_->size->metrics.height + 63) >> 6;
        return advance <= cellWidth && height <= cellHeight;
    }

    // The largest pixel size whose characters fit the cell, as the preview's
    // font is chosen: start at the likely size (a monospace character is
    // about 0.6 of its size wide and 1.2 high) and step from there.
    int cellSize(int cellWidth, int cellHeight) {
        const auto known = sizes_.find({cellWidth, cellHeight});
        if (known != sizes_.end()) {
            return known->second;
        }
        const int largest = 2 * cellHeight;
        int size = std::max(kSmallestSize, std::min(cellWidth * 5 / 3, cellHeight * 5 / 6));
        if (fits(size, cellWidth, cellHeight)) {
            while (size < largest && fits(size + 1, cellWidth, cellHeight)) {
                ++size;
            }
        } else {
            while (size > kSmallestSize && !fits(size, cellWidth, cellHeight)) {
                --size;
            }
        }
        sizes_[{cellWidth, cellHeight}] = size;
        return size;
    }

    Cell drawCell(char32_t character, int cellWidth, int cellHeight) {
        Cell cell(cellWidth, cellHeight);
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(cellSize(cellWidth, cellHeight)));
        if (FT_Load_Char(face_, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
            return cell;
        }
        const FT_GlyphSlot glyph = face_->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const FT_Size_Metrics& metrics = face_->size->metrics;
        const int advance = static_cast<int>((glyph->advance.x + 63) >> 6);
        const int lineHeight = static_cast<int>((metrics.height + 63) >> 6);
        const int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
        // Centred in the cell across, and the line's height centred down.
        const int left = (cellWidth - advance) / 2 + glyph->bitmap_left;
        const int top = (cellHeight - lineHeight) / 2 + ascent - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* bits = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const bool black = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                       ? (bits[column / 8] >> (7 - column % 8)) & 1
                                       : bits[column] >= 128;
                const int x = left + static_cast<int>(column);
                if (black && x < cellWidth) {  // the cell's own dots only
                    cell.setDots(top + static_cast<int>(row), x, x + 1);
                }
            }
        }
        return cell;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::mutex drawing_;
    std::map<Key, Cell> cells_;
    std::map<std::pair<int, int>, int> sizes_;
};

Typeface& typeface() {
    static Typeface loaded;
    return loaded;
}

}  // namespace

void drawCellText(Raster& raster, int x, int y, int cellWidth, int cellHeight,
                  std::string_view text) {
    if (cellWidth <= 0 || cellHeight <= 0) {
        return;
    }
    Typeface& face = typeface();
    for (char32_t character : codePoints(text)) {
        if (character != U' ') {
            raster.paste(face.cell(character, cellWidth, cellHeight), x, y);
        }
        x += cellWidth;
    }
}

}  // namespace kalvor::raster
