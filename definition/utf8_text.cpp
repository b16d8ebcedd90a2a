#include "utf8_text.h"

#include <algorithm>

#include "text_encoding.h"

namespace kalvor {

namespace {

// Length in bytes of the character starting at `pos`; 1 for a byte that does
// not start a well-formed sequence (overlong forms and surrogates included,
// which would otherwise smuggle control characters past the byte checks).
std::size_t characterLength(std::string_view text, std::size_t pos) {
    return std::max<std::size_t>(utf8SequenceLength(text, pos), 1);
}

}  // namespace

std::size_t codePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += characterLength(text, pos)) {
        ++count;
    }
    return count;
}

std::vector<char32_t> codePoints(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    // The payload bits of a lead byte, by the sequence's length.
    constexpr unsigned char kLeadBits[]{0, 0x7F, 0x1F, 0x0F, 0x07};
    std::vector<char32_t> characters;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = characterLength(text, pos);
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (length == 1 && lead >= 0x80) {
            characters.push_back(kReplacement);
        } else {
            char32_t c = lead & kLeadBits[length];
            for (std::size_t i = 1; i < length; ++i) {
                c = (c << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
            }
            characters.push_back(c);
        }
        pos += length;
    }
    return characters;
}

std::string utf8Of(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | c >> 6);
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | c >> 12);
        bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | c >> 18);
        bytes += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

std::string cutToCodePoints(std::string_view text, std::size_t limit) {
    std::size_t pos = 0;
    for (std::size_t count = 0; pos < text.size() && count < limit; ++count) {
        pos += characterLength(text, pos);
    }
    return std::string(text.substr(0, pos));
}

}  // namespace kalvor
