// The preview of a picture job is the picture the job's bytes carry, read
// back by the ESC/POS and TSPL readers and painted; a picture command cut
// short or in a mode the preview does not draw is refused with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/languages/profile_job.h"
#include "printing/preview/escpos_reader.h"
#include "printing/preview/label_preview.h"
#include "printing/preview/tspl_reader.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/sent_pictures.h"

namespace kalvor {
namespace {

using testing::hex;
using testing::SentPicture;

LabelRun label(int count = 1) {
    LabelRun run;
    run.count = count;
    run.code = "5901234123457";
    run.barcode = {"ean13", 60, std::nullopt};
    run.titles = {"Kafé \u201CSusu\u201D"};
    run.notes = {"Rp 5.000 \u20AC"};
    return run;
}

struct PreviewCase {
    std::string name;
    PrinterLanguage language;
    LabelStock stock;
    int dpi;
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.name;
}

PrinterProfile profileOf(const PreviewCase& c) {
    PrinterProfile profile;
    profile.language = c.language;
    profile.stock = c.stock;
    profile.dpi = c.dpi;
    profile.pictureForm = true;
    return profile;
}

const LabelStock kRoll80{};
const LabelStock kRoll58{StockKind::Continuous, 58, 0, 0, 1, 0, 0};
const LabelStock k50x30{StockKind::Gap, 50, 30, 2, 1, 0, 0};
const LabelStock k33x15ThreeAcross{StockKind::Gap, 33, 15, 2, 3, 2, 0};

class PicturePreview : public ::testing::TestWithParam<PreviewCase> {};

// Every dot of the painted first label is the picture's, and nothing else
// is black.
TEST_P(PicturePreview, PaintsThePictureInTheBytes) {
    const PrinterProfile profile = profileOf(GetParam());
    const std::string bytes = composedJob(label(), profile);
    const bool tspl = profile.language == PrinterLanguage::Tspl;
    const SentPicture picture = tspl ? testing::tsplBitmaps(bytes).at(0)
                                     : testing::stackedBands(testing::escposBands(bytes));

    const preview::LabelPreview shown = preview::renderJob(bytes, profile);

    ASSERT_EQ(shown.check, "");
    ASSERT_FALSE(shown.image.isNull());
    const int left = shown.paper.margin() + picture.x;
    int pictureDots = 0;
    int mismatches = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.bytesPerRow * 8; ++x) {
            pictureDots += picture.dot(x, y) ? 1 : 0;
            const bool painted = shown.image.pixelIndex(left + x, picture.y + y) == 1;
            mismatches += painted != picture.dot(x, y) ? 1 : 0;
        }
    }
    int black = 0;
    for (int y = 0; y < shown.image.height(); ++y) {
        for (int x = 0; x < shown.image.width(); ++x) {
            black += shown.image.pixelIndex(x, y) == 1 ? 1 : 0;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(pictureDots, 0);
    EXPECT_EQ(black, pictureDots);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PicturePreview,
    ::testing::Values(PreviewCase{"EscPosRoll80", PrinterLanguage::EscPos, kRoll80, 203},
                      PreviewCase{"EscPosRoll58", PrinterLanguage::EscPos, kRoll58, 203},
                      PreviewCase{"EscPosLabels", PrinterLanguage::EscPos, k50x30, 203},
                      PreviewCase{"Tspl203", PrinterLanguage::Tspl, k50x30, 203},
                      PreviewCase{"Tspl300", PrinterLanguage::Tspl, k50x30, 300}),
    [](const auto& info) { return info.param.name; });

// Three across: the row's three pictures side by side, each at its label.
TEST(PicturePreviewStock, ThreeAcrossShowsEachLabelsPicture) {
    PrinterProfile profile = profileOf({"", PrinterLanguage::Tspl, k33x15ThreeAcross, 203});
    LabelRun run = label(3);
    run.titles = {};
    run.notes = {};
    run.barcode = {"ean8", 40, std::nullopt};
    run.code = "55123457";
    const std::string bytes = composedJob(run, profile);
    const preview::TsplJob job = preview::readTsplJob(bytes, profile);
    ASSERT_EQ(job.printed.rasters.size(), 3u);
    EXPECT_EQ(job.printed.rasters[1].x, profile.dots(35));
    EXPECT_EQ(job.printed.rasters[2].x, profile.dots(70));
    // The copies share their rows.
    EXPECT_EQ(job.printed.rasters[0].bits, job.printed.rasters[2].bits);
}

// GS v 0 bands are stacked: each starts where the last one ended.
TEST(PicturePreviewEscPos, BandsStackDownThePaper) {
    const std::string bytes =
        hex("1D 76 30 00 01 00 02 00 80 01") + hex("1D 76 30 30 01 00 03 00 FF FF FF");
    const preview::PrintedPaper paper = preview::readJob(bytes);
    ASSERT_EQ(paper.rasters.size(), 2u);
    EXPECT_EQ(paper.rasters[0].y, 0);
    EXPECT_EQ(paper.rasters[1].y, 2);
    EXPECT_EQ(paper.length, 5);
}

struct RefusedCase {
    std::string name;
    std::string bytes;
    std::string said;  // a part of the reason
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kPicture = hex("1D 76 30 00 02 00 03 00 FF 00 FF 00 FF 00");

class RefusedGsV0 : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedGsV0, SaysWhy) {
    const RefusedCase& c = GetParam();
    EXPECT_THROW(preview::readJob(c.bytes), preview::EscPosRefused);
    const preview::LabelPreview shown = preview::renderJob(c.bytes);
    EXPECT_NE(shown.check.find(c.said), std::string::npos) << shown.check;
    EXPECT_TRUE(shown.image.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RefusedGsV0,
    ::testing::Values(
        RefusedCase{"OnlyTheCommand", kPicture.substr(0, 3), "GS v 0 terpotong: 3 dari 8"},
        RefusedCase{"HalfTheSize", kPicture.substr(0, 6), "GS v 0 terpotong: 6 dari 8"},
        RefusedCase{"NoRows", kPicture.substr(0, 8), "butuh 6 byte, hanya ada 0"},
        RefusedCase{"LastByteMissing", kPicture.substr(0, kPicture.size() - 1),
                    "butuh 6 byte, hanya ada 5"},
        RefusedCase{"TooTallForTheBytes", hex("1D 76 30 00 48 00 00 01") + std::string(100, 'x'),
                    "gambar 72 x 256 butuh 18432 byte"},
        RefusedCase{"DoubleWidth", hex("1D 76 30 01 01 00 01 00 FF"), "mode 1 tidak digambar"},
        RefusedCase{"QuadrupleAsDigit", hex("1D 76 30 33 01 00 01 00 FF"),
                    "mode 51 tidak digambar"}),
    [](const auto& info) { return info.param.name; });

PrinterProfile tspl50x30() {
    return profileOf({"", PrinterLanguage::Tspl, k50x30, 203});
}

const std::string kTsplHead =
    "SIZE 50 mm,30 mm\r\nGAP 2 mm,0\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nCLS\r\n";

class RefusedBitmap : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBitmap, NamesTheLine) {
    const RefusedCase& c = GetParam();
    const std::string bytes = kTsplHead + c.bytes;
    EXPECT_THROW(preview::readTsplJob(bytes, tspl50x30()), preview::TsplRefused);
    const preview::LabelPreview shown = preview::renderJob(bytes, tspl50x30());
    EXPECT_NE(shown.check.find(c.said), std::string::npos) << shown.check;
}

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, RefusedBitmap,
    ::testing::Values(
        RefusedCase{"DataCutShort", "BITMAP 0,0,2,3,0," + std::string(5, '\xFF'),
                    "baris 6: BITMAP 0,0,2,3,0: data terpotong: gambar 2 x 3 butuh 6 byte, hanya "
                    "ada 5"},
        RefusedCase{"NoData", "BITMAP 0,0,2,3\r\nPRINT 1\r\n",
                    "baris 6: BITMAP 0,0,2,3: BITMAP butuh x,y,lebar,tinggi,mode lalu datanya"},
        RefusedCase{"WidthNoNumber", "BITMAP 0,0,dua,3,0,xxxxxx\r\n", "lebar byte bukan angka"},
        RefusedCase{"Xor", "BITMAP 0,0,1,1,2,\xFF\r\nPRINT 1\r\n", "mode 2 (XOR) tidak digambar"},
        // Line ends inside the data are data: the line after it is counted right.
        RefusedCase{"LineAfterBinaryData", "BITMAP 0,0,1,3,0,\n\r\n\r\nFOO\r\n",
                    "baris 7: FOO: perintah FOO tidak dikenal"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
