#include "control_characters.h"

#include <cstdint>

#include "text_encoding.h"

namespace kalvor {

namespace {

constexpr char kC1Lead = '\xC2';

bool isControlByte(char c) {
    return isAsciiControl(static_cast<std::uint8_t>(c));
}

// C2 is never a continuation byte, so C2 80-9F is a whole character wherever
// it stands.
bool isC1Trail(char c) {
    const auto byte = static_cast<std::uint8_t>(c);
    return byte >= 0x80 && byte <= 0x9F;
}

bool endsWithC1(std::string_view text) {
    return text.size() >= 2 && text[text.size() - 2] == kC1Lead && isC1Trail(text.back());
}

void appendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    out.append(prefix);
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kDigits[(value >> shift) & 0xF]);
    }
}

}  // namespace

bool appendUnlessControl(std::string& text, char byte) {
    if (isControlByte(byte)) {
        return true;
    }
    text.push_back(byte);
    if (endsWithC1(text)) {
        text.resize(text.size() - 2);
        return true;
    }
    return false;
}

CleanedText withoutControlCharacters(std::string_view text) {
    CleanedText cleaned;
    cleaned.text.reserve(text.size());
    for (const char byte : text) {
        cleaned.removed = appendUnlessControl(cleaned.text, byte) || cleaned.removed;
    }
    return cleaned;
}

std::string escapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = utf8SequenceLength(text, pos);
        const auto byte = static_cast<std::uint8_t>(text[pos]);
        if (length == 0 || (length == 1 && isControlByte(text[pos]))) {
            appendHex(out, "\\x", byte, 2);
        } else if (length == 2 && text[pos] == kC1Lead && isC1Trail(text[pos + 1])) {
            appendHex(out, "\\u", static_cast<std::uint8_t>(text[pos + 1]), 4);
        } else {
            out.append(text.substr(pos, length));
        }
        pos += length == 0 ? 1 : length;
    }
    return out;
}

}  // namespace kalvor
