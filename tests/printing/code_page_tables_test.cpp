// Each code page's table against the C library's own converter, which was
// written from the code pages' publishers independently of it.
#include "printing/profile/code_page_tables.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>

namespace kalvor {
namespace {

// The character iconv reads for `byte` in `page`; none where it has none.
std::optional<char32_t> iconvCharacter(const char* page, unsigned char byte) {
    const iconv_t converter = iconv_open("UTF-32LE", page);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "the C library has no " << page;
        return std::nullopt;
    }
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t done = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (done == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    return out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
}

struct PageTable {
    const char* iconvName;
    const std::array<char16_t, 128>* upper;
};

class CodePageTable : public ::testing::TestWithParam<PageTable> {};

TEST_P(CodePageTable, UpperHalfIsWhatTheCLibraryReads) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::optional<char32_t> expected =
            iconvCharacter(GetParam().iconvName, static_cast<unsigned char>(byte));
        EXPECT_EQ(static_cast<std::uint32_t>((*GetParam().upper)[byte - 0x80]),
                  static_cast<std::uint32_t>(expected.value_or(0)))
            << "byte 0x" << std::hex << byte;
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, CodePageTable,
                         ::testing::Values(PageTable{"CP437", &kCodePage437Upper},
                                           PageTable{"CP858", &kCodePage858Upper},
                                           PageTable{"CP1252", &kCodePage1252Upper}));

}  // namespace
}  // namespace kalvor
