// Random bytes through the definition reader: whatever a damaged or foreign
// file holds, the fields keep their rules. Seeded, so every run reads the same
// inputs and a failure can be replayed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>

#include "definition/ascii_case.h"
#include "definition/definition_file.h"
#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/utf8_text.h"

namespace kalvor {
namespace {

constexpr unsigned kSeed = 20261215;
constexpr int kInputs = 5000;

// Pieces a file is made of: line ends, whole values (symbology names, the
// alignment values), text, UTF-8 whole and broken, and control characters,
// C1 ones too (C2 alone, before a random byte, makes more). A 1A ends a file,
// so it comes only among the random single bytes, rarely.
constexpr std::array<std::string_view, 24> kPieces{
    "\r\n",
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n",
    "\n",
    "\r",
    "EAN 13",
    "EAN 8",
    "Code 39",
    "code 39",
    "Codabar",
    "UPC-A",
    "1",
    "2",
    "0123456789",
    "abcxyz",
    "\t",
    " ",
    "\xC3\xA9",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "\xC3",
    "\xF0\x9F",
    std::string_view("\x00\x01\x1B\x1F\x7F", 5),
    "\xC2\x80\xC2\x85\xC2\x9B\xC2\x9F",
    "\xC2",
};

std::string randomInput(std::mt19937& random) {
    const int pieces = std::uniform_int_distribution<int>(0, 700)(random);
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size());
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes;
    for (int i = 0; i < pieces; ++i) {
        const std::size_t which = pick(random);
        if (which == kPieces.size()) {
            bytes.push_back(static_cast<char>(byte(random)));  // any byte at all
        } else {
            bytes.append(kPieces[which]);
        }
    }
    return bytes;
}

bool hasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
}

bool hasC1Control(std::string_view text) {
    for (std::size_t at = text.find('\xC2'); at != std::string_view::npos;
         at = text.find('\xC2', at + 1)) {
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (next >= 0x80 && next <= 0x9F) {
            return true;
        }
    }
    return false;
}

void expectFieldRules(const LabelFields& fields) {
    for (const FieldSpec& spec : fieldTable()) {
        const std::string text = fields.text(spec.name);
        if (spec.kind == FieldKind::Choice) {
            const auto entries = choiceEntries(spec.name);
            EXPECT_NE(std::find(entries.begin(), entries.end(), text), entries.end()) << spec.name;
            continue;
        }
        EXPECT_LE(codePointCount(text), fields.maxLength(spec.name)) << spec.name;
        EXPECT_FALSE(hasControlByte(text)) << spec.name;
        EXPECT_FALSE(hasC1Control(text)) << spec.name;
        if (spec.upperCase) {
            EXPECT_EQ(text, upperAscii(text)) << spec.name;
        }
    }
    for (std::string_view code : {field::edkode, field::edkodeUrut}) {
        const std::size_t limit = fields.maxLength(code);
        EXPECT_TRUE(limit == 13 || limit == 25) << code << " limit " << limit;
    }
    EXPECT_FALSE(fields.checked(menu::MenuRataKiri) && fields.checked(menu::MenuRataTengah));
}

TEST(DefinitionReaderRandom, FieldsKeepTheirRulesAndSaveAsTheyRead) {
    std::mt19937 random(kSeed);
    for (int input = 0; input < kInputs && !HasFailure(); ++input) {
        SCOPED_TRACE("input " + std::to_string(input) + " of seed " + std::to_string(kSeed));
        const std::string bytes = randomInput(random);
        MemoryFields fields;
        readDefinition(bytes, fields);
        expectFieldRules(fields);

        // Saving what was read and reading it back changes nothing.
        MemoryFields again = fields;
        readDefinition(writeDefinition(fields), again);
        for (const FieldSpec& spec : fieldTable()) {
            EXPECT_EQ(again.text(spec.name), fields.text(spec.name)) << spec.name;
        }
        EXPECT_EQ(again.checked(menu::MenuRataKiri), fields.checked(menu::MenuRataKiri));
        EXPECT_EQ(again.checked(menu::MenuRataTengah), fields.checked(menu::MenuRataTengah));
    }
}

}  // namespace
}  // namespace kalvor
