#include "code_page.h"

#include <algorithm>

#include "code_page_tables.h"
#include "definition/ascii_case.h"
#include "definition/utf8_text.h"

namespace kalvor {

namespace {

constexpr unsigned char kFirstUpper = 0x80;
constexpr char kReplacement = '?';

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
    for (const char32_t character : codePoints(utf8)) {
        if (const std::optional<char> byte = byteOf(*name.upper, character)) {
            encoded.bytes += *byte;
            continue;
        }
        encoded.bytes += kReplacement;
        std::string named = utf8Of(character);
        if (std::find(encoded.missing.begin(), encoded.missing.end(), named) ==
            encoded.missing.end()) {
            encoded.missing.push_back(std::move(named));
        }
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
