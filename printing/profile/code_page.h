#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// The character set a printer reads its text in. UTF-8 sends the typed
// bytes unchanged, as the program always has: a receipt printer reads them
// in its own page. The others convert titles and notes to that page and
// select it on the printer.
enum class CodePage { Utf8, Pc437, Pc858, Windows1252 };

inline constexpr int kNoCommand = -1;

struct CodePageName {
    CodePage page;
    std::string_view word;     // on the command line and in kalvor.ini
    std::string_view caption;  // in the window
    // The page's number in each language's select command; kNoCommand (or
    // empty) where the language has no such page. ESC t n from Epson's
    // character code tables, TSPL's CODEPAGE names from TSC's manual, ZPL's
    // ^CI from Zebra's (28 is UTF-8, 27 Zebra's code page 1252).
    int escpos;
    std::string_view tspl;
    int zpl;
    const std::array<char16_t, 128>* upper;  // none for UTF-8
};

const std::vector<CodePageName>& codePages();
const CodePageName& codePageName(CodePage page);
// The word or the caption, letter case ignored; none for anything else.
std::optional<CodePage> codePageByName(std::string_view name);

// `utf8` in `page`: each character its byte, a character the page lacks as
// '?', named once each, in order, in `missing`. For UTF-8 the bytes as they
// are. A byte that is not part of a UTF-8 character is missing too.
struct EncodedText {
    std::string bytes;
    std::vector<std::string> missing;
};
EncodedText encodedText(std::string_view utf8, CodePage page);

// The character a printer in `page` prints for a byte of 0x80 or above; 0
// when the page has none. UTF-8 is read as PC437, a receipt printer's own.
char16_t upperCharacter(CodePage page, unsigned char byte);

}  // namespace kalvor
