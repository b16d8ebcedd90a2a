// A fixed set of jobs, each pinned byte for byte: both pages, every
// symbology, centring, Urut numbers past 10^15 and a product list. The bytes
// in golden_job_bytes.h were recorded from the composer as it printed them
// before labels became one value; any change to a printed byte shows here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "definition/memory_fields.h"
#include "golden_job_bytes.h"
#include "printing/label_composer.h"
#include "printing/product_job.h"
#include "tests/support/default_set_up.h"
#include "tests/support/fake_spooler.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/product_row.h"

namespace kalvor {
namespace {

using testing::productRow;

struct GoldenJob {
    std::string name;
    Page page;
    bool centred;
    std::map<std::string, std::string> fields;  // set over the default set-up
    // What the page's print command passes; a product list when `rows` is set.
    std::string tipe;
    std::string kode;
    std::string tinggi;
    std::string lebar;
    std::optional<std::vector<ProductRow>> rows;
};

const std::map<std::string, std::string> kEveryText{
    {"edjml", "3"},
    {"edSpasi", "2"},
    {"edJudulUlang", "TOKO MAJU"},
    {"edJudulUlang2", "Harga Hemat"},
    {"edCatatanUlang1", "Rp 12.500"},
    {"edCatatanUlang2", "Terima kasih"},
    {"edCatatanUlang3", "Cek"},
};

const std::map<std::string, std::string> kEveryUrutText{
    {"edjmlUrut", "4"},
    {"edSpasiUrut", "1"},
    {"edJudulUrut", "GUDANG"},
    {"edJudulUrut2", "Rak 7"},
    {"edCatatanUrut1", "Nomor aset"},
    {"edCatatanUrut3", "Jangan dilepas"},
};

std::vector<GoldenJob> goldenJobs() {
    std::vector<GoldenJob> jobs{
        {"UlangDefault", Page::Ulang, false, {}, "ean13", "8995232700427", "41", "0", {}},
        {"UlangCentredEan13",
         Page::Ulang,
         true,
         kEveryText,
         "ean13",
         "8995232700427",
         "80",
         "3",
         {}},
        {"UlangCentredEan8", Page::Ulang, true, kEveryText, "ean8", "12345670", "100", "2", {}},
        {"UlangCentredCode39", Page::Ulang, true, kEveryText, "code39", "KV-1 $/+%", "60", "", {}},
        {"UlangCentredCodabar", Page::Ulang, true, kEveryText, "codabar", "A40156B", "50", "4", {}},
        {"UlangCentredUpcA", Page::Ulang, true, kEveryText, "upca", "03600029145", "70", "00", {}},
        {"UlangLeftEveryText",
         Page::Ulang,
         false,
         kEveryText,
         "upca",
         "036000291452",
         "80",
         "2",
         {}},
        {"UlangSizesKeepLowBits",
         Page::Ulang,
         false,
         {{"edjml", "2"}},
         "code39",
         "AB",
         "300",
         "258",
         {}},
        {"UlangEmptyCode", Page::Ulang, true, kEveryText, "ean13", "", "x", "y", {}},
        {"UlangUnknownCodeWord", Page::Ulang, true, {{"edjml", "1"}}, "qr", "X", "80", "2", {}},
        {"UlangSecondTitleAlone",
         Page::Ulang,
         true,
         {{"edjml", "2"}, {"edJudulUlang", ""}, {"edJudulUlang2", "T2"}, {"edCatatanUlang2", "N2"}},
         "ean8",
         "5512345",
         "41",
         "0",
         {}},
        {"UlangUtf8Texts",
         Page::Ulang,
         false,
         {{"edjml", "1"}, {"edJudulUlang", "Caf\xC3\xA9"}, {"edCatatanUlang1", "\xC2\xB1 5 g"}},
         "ean13",
         "8995232700427",
         "41",
         "0",
         {}},
        {"UlangCountZero", Page::Ulang, true, {{"edjml", "0"}}, "ean13", "1", "41", "0", {}},
        {"UrutDefault", Page::Urut, false, {}, "code39", "100010", "41", "0", {}},
        {"UrutCentredEveryText",
         Page::Urut,
         true,
         kEveryUrutText,
         "code39",
         "000098",
         "60",
         "2",
         {}},
        {"UrutPastTenToTheFifteen",
         Page::Urut,
         false,
         {{"edjmlUrut", "4"}, {"edSpasiUrut", "0"}},
         "code39",
         "999999999999998",
         "41",
         "0",
         {}},
        {"UrutTwentyFiveDigits",
         Page::Urut,
         true,
         {{"edjmlUrut", "3"}},
         "code39",
         "9999999999999999999999998",
         "41",
         "1",
         {}},
        {"UrutFractionAndExponent",
         Page::Urut,
         false,
         {{"edjmlUrut", "2"}, {"edSpasiUrut", ""}},
         "code39",
         "2.5E1",
         "41",
         "0",
         {}},
        {"UrutFraction", Page::Urut, false, {{"edjmlUrut", "3"}}, "code39", "0.25", "41", "0", {}},
        {"NoPageShowing", Page::None, true, kEveryText, "ean13", "1", "41", "0", {}},
    };
    const std::map<std::string, std::string> listPage{{"cbxtipe", "EAN 8"},
                                                      {"edtinggi", "100"},
                                                      {"edLebar", "2"},
                                                      {"edSpasi", "1"},
                                                      {"edjml", "2"},
                                                      {"edJudulUlang", "TOKO MAJU"},
                                                      {"edJudulUlang2", "Hemat"},
                                                      {"edCatatanUlang1", "ditimpa"},
                                                      {"edCatatanUlang2", "Halal"}};
    jobs.push_back(
        {"ProductList", Page::Urut, true, listPage, "", "", "", "",
         std::vector<ProductRow>{
             productRow("8995232700427", "Susu UHT", "12500", "3", "EAN 13"),
             productRow("12345670", std::nullopt, std::nullopt, std::nullopt, std::nullopt),
             productRow("kv-1", "", "Rp 3.000", "1", "code 39"),
             productRow("A40156B", "Teh", "3500", "0", "Codabar"),
             productRow("03600029145", "Kopi", "1000000", "1", "UPC-A"),
             productRow("", "Tanpa kode", "0", "1", std::nullopt),
         }});
    return jobs;
}

std::string printed(const GoldenJob& job) {
    MemoryFields fields;
    for (const auto& [name, text] : testing::defaultFields()) {
        fields.setText(name, text);
    }
    for (const auto& [name, text] : job.fields) {
        fields.setText(name, text);
    }
    fields.showPage(job.page);
    fields.setChecked(menu::MenuRataTengah, job.centred);
    auto log = std::make_shared<testing::SpoolerLog>();
    log->printers = {"Label"};
    Printer printer(std::make_unique<testing::FakeSpooler>(log));
    if (job.rows) {
        printProductList(fields, *job.rows, printer);
    } else {
        LabelComposer(fields, printer).PrintBarcodeStart(job.tipe, job.kode, job.tinggi, job.lebar);
    }
    EXPECT_EQ(log->jobs.size(), 1u);
    return log->jobs.empty() ? std::string() : log->jobs.front();
}

class GoldenJobTest : public ::testing::TestWithParam<GoldenJob> {};

TEST_P(GoldenJobTest, PrintsTheRecordedBytes) {
    const GoldenJob& job = GetParam();
    const auto recorded = testing::kGoldenJobBytes.find(job.name);
    ASSERT_NE(recorded, testing::kGoldenJobBytes.end()) << "no bytes recorded for " << job.name;
    EXPECT_EQ(printed(job), testing::hex(recorded->second));
}

INSTANTIATE_TEST_SUITE_P(Jobs, GoldenJobTest, ::testing::ValuesIn(goldenJobs()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
