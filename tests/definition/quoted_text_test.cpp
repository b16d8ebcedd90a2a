// Names in messages: between double quotes, a path by its UTF-8 text on
// every system.
#include "definition/quoted_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kalvor {
namespace {

TEST(QuotedText, NamesAreQuotedAsTheyAre) {
    EXPECT_EQ(quotedName("Label"), "\"Label\"");
    EXPECT_EQ(quotedName(""), "\"\"");
    EXPECT_EQ(quotedName("Kasir \"2\""), "\"Kasir \"2\"\"");
    EXPECT_EQ(quotedName("K\xC3\xA4se"), "\"K\xC3\xA4se\"");
}

TEST(QuotedText, PathsAreTheirUtf8) {
    EXPECT_EQ(quotedPath(std::filesystem::path(u8"daftar k\u00E4se.csv")),
              "\"daftar k\xC3\xA4se.csv\"");
    EXPECT_EQ(quotedPath(std::filesystem::path(u8"produk.csv").filename()), "\"produk.csv\"");
}

}  // namespace
}  // namespace kalvor
