#include "definition/memory_fields.h"

#include <gtest/gtest.h>

#include "definition/field_table.h"

namespace kalvor {
namespace {

TEST(MemoryFields, StartWithTheInitialValues) {
    MemoryFields fields;
    for (const FieldSpec& spec : fieldTable()) {
        EXPECT_EQ(fields.text(spec.name), spec.initial) << spec.name;
        EXPECT_EQ(fields.maxLength(spec.name), spec.maxLength) << spec.name;
    }
    EXPECT_FALSE(fields.checked(menu::MenuRataKiri));
    EXPECT_FALSE(fields.checked(menu::MenuRataTengah));
    EXPECT_EQ(fields.page(), Page::Ulang);
}

struct SetCase {
    const char* field;
    std::string text;
    std::string expected;
};

class SetTextTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetTextTest, AppliesTheFieldRules) {
    MemoryFields fields;
    fields.setText(GetParam().field, GetParam().text);
    EXPECT_EQ(fields.text(GetParam().field), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SetTextTest,
    ::testing::Values(SetCase{"edjml", "1234", "123"}, SetCase{"edkode", "abc-12", "ABC-12"},
                      SetCase{"edkodeUrut", "12345678901234", "1234567890123"},
                      // Limits count characters: 35 two-byte letters fit a title.
                      SetCase{"edJudulUlang",
                              std::string(36 * 2, '\0')
                                  .replace(0, 72,
                                           [] {
                                               std::string s;
                                               for (int i = 0; i < 36; ++i)
                                                   s += "\xC3\xA9";
                                               return s;
                                           }()),
                              [] {
                                  std::string s;
                                  for (int i = 0; i < 35; ++i)
                                      s += "\xC3\xA9";
                                  return s;
                              }()},
                      SetCase{"edtinggi", "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",
                              "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
                      SetCase{"cbxtipe", "UPC-A", "UPC-A"}, SetCase{"cbxtipe", "upc-a", "EAN 13"},
                      SetCase{"cbxtipeUrut", "EAN 13", "Code 39"}));

TEST(MemoryFields, RaisedLimitTakesLongerText) {
    MemoryFields fields;
    fields.setMaxLength("edkode", 25);
    fields.setText("edkode", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(fields.text("edkode"), "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

TEST(MemoryFields, UnknownFieldIsAnError) {
    MemoryFields fields;
    EXPECT_THROW(fields.text("edNothing"), std::out_of_range);
    EXPECT_THROW(fields.setText("edNothing", "x"), std::out_of_range);
}

}  // namespace
}  // namespace kalvor
