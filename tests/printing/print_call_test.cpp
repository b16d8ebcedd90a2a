#include "printing/print_call.h"

#include <gtest/gtest.h>

#include "definition/memory_fields.h"

namespace kalvor {
namespace {

// Each of the six fields holds a text of its own, so that a value read from
// the wrong field shows.
MemoryFields distinctFields() {
    MemoryFields fields;
    fields.setText(field::edkode, "111");
    fields.setText(field::edtinggi, "12");
    fields.setText(field::edLebar, "13");
    fields.setText(field::edkodeUrut, "211");
    fields.setText(field::edtinggiUrut, "22");
    fields.setText(field::edLebarUrut, "23");
    return fields;
}

struct UlangCase {
    const char* name;
    const char* shown;
    const char* codeWord;
};

class UlangPrintCall : public ::testing::TestWithParam<UlangCase> {};

TEST_P(UlangPrintCall, PassesTheCodeWordAndTheUlangFields) {
    MemoryFields fields = distinctFields();
    fields.setText(field::cbxtipe, GetParam().shown);
    const auto call = printCallFor(fields, Page::Ulang);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->TIPE, GetParam().codeWord);
    EXPECT_EQ(call->KODE, "111");
    EXPECT_EQ(call->TINGGI, "12");
    EXPECT_EQ(call->LEBAR, "13");
}

INSTANTIATE_TEST_SUITE_P(Symbologies, UlangPrintCall,
                         ::testing::Values(UlangCase{"Ean13", "EAN 13", "ean13"},
                                           UlangCase{"Ean8", "EAN 8", "ean8"},
                                           UlangCase{"Code39", "Code 39", "code39"},
                                           UlangCase{"Codabar", "Codabar", "codabar"},
                                           UlangCase{"UpcA", "UPC-A", "upca"}),
                         [](const ::testing::TestParamInfo<UlangCase>& info) {
                             return info.param.name;
                         });

TEST(UrutPrintCall, PassesCode39AndTheUrutFields) {
    MemoryFields fields = distinctFields();
    fields.setText(field::cbxtipe, "EAN 8");  // the other page's choice plays no part
    const auto call = printCallFor(fields, Page::Urut);
    ASSERT_TRUE(call);
    EXPECT_EQ(call->TIPE, "code39");
    EXPECT_EQ(call->KODE, "211");
    EXPECT_EQ(call->TINGGI, "22");
    EXPECT_EQ(call->LEBAR, "23");
}

TEST(PrintCall, NoneWithoutAPage) {
    EXPECT_FALSE(printCallFor(MemoryFields(), Page::None));
}

}  // namespace
}  // namespace kalvor
