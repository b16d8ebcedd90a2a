#include "code_page.h"

#include <algorithm>

#include "code_page_tables.h"
#include "definition/ascii_case.h"

namespace kalvor {

namespace {

constexpr unsigned char kFirstUpper = 0x80;
constexpr char kReplacement = '?';

// One character of UTF-8 from the front of `text`: its code point and its
// length, or none (a length of one) when the bytes are not one.
struct Decoded {
    char32_t character = 0;
    std::size_t length = 1;
    bool valid = false;
};

Decoded decodeFront(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < kFirstUpper) {
        return {lead, 1, true};
    }
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) {
        return {};
    }
    char32_t character = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        character = character << 6 | (next & 0x3F);
    }
    constexpr char32_t kShortest[]{0, 0, 0x80, 0x800, 0x10000};
    if (character < kShortest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return {};
    }
    return {character, length, true};
}

std::optional<char> byteOf(const std::array<char16_t, 128>& upper, char32_t character) {
    if (character < kFirstUpper) {
        return static_cast<char>(character);
    }
    const auto found = std::find(upper.begin(), upper.end(), character);
    if (found == upper.end()) {
        return std::nullopt;
    }
    return static_cast<char>(kFirstUpper + (found - upper.begin()));
}

}  // namespace

const std::vector<CodePageName>& codePages() {
    static const std::vector<CodePageName> pages{
        {CodePage::Utf8, "utf8", "UTF-8 (apa adanya)", kNoCommand, "", 28, nullptr},
        {CodePage::Pc437, "pc437", "PC437", 0, "437", kNoCommand, &kCodePage437Upper},
        {CodePage::Pc858, "pc858", "PC858", 19, "", kNoCommand, &kCodePage858Upper},
        {CodePage::Windows1252, "cp1252", "Windows-1252", 16, "1252", 27, &kCodePage1252Upper},
    };
    return pages;
}

const CodePageName& codePageName(CodePage page) {
    for (const CodePageName& name : codePages()) {
        if (name.page == page) {
            return name;
        }
    }
    return codePages().front();
}

std::optional<CodePage> codePageByName(std::string_view name) {
    for (const CodePageName& row : codePages()) {
        if (equalIgnoringAsciiCase(name, row.word) || equalIgnoringAsciiCase(name, row.caption)) {
            return row.page;
        }
    }
    return std::nullopt;
}

EncodedText encodedText(std::string_view utf8, CodePage page) {
    const CodePageName& name = codePageName(page);
    if (name.upper == nullptr) {
        return {std::string(utf8), {}};
    }
    EncodedText encoded;
    encoded.bytes.reserve(utf8.size());
    while (!utf8.empty()) {
        const Decoded decoded = decodeFront(utf8);
        const std::optional<char> byte =
            decoded.valid ? byteOf(*name.upper, decoded.character) : std::nullopt;
        if (byte) {
            encoded.bytes += *byte;
        } else {
            encoded.bytes += kReplacement;
            std::string character(decoded.valid ? utf8.substr(0, decoded.length) : "\uFFFD");
            if (std::find(encoded.missing.begin(), encoded.missing.end(), character) ==
                encoded.missing.end()) {
                encoded.missing.push_back(std::move(character));
            }
        }
        utf8.remove_prefix(decoded.length);
    }
    return encoded;
}

char16_t upperCharacter(CodePage page, unsigned char byte) {
    const std::array<char16_t, 128>* upper = codePageName(page).upper;
    if (byte < kFirstUpper) {
        return byte;
    }
    return (upper != nullptr ? *upper : kCodePage437Upper)[byte - kFirstUpper];
}

}  // namespace kalvor
