// The ZPL reader against literal jobs: what lands where on the stock for
// jobs as the writer writes them and in the forms of Zebra's ZPL II
// Programming Guide (^A0 without its orientation, ^FB blocks, ^BY defaults,
// ^LH, ^PQ, ^FH escapes, ^CI28), every symbology, both resolutions, one and
// three labels across; the jobs it refuses and the command it names; and
// zbar reading every barcode the preview draws of them.
#include "printing/preview/zpl_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/preview/label_preview.h"
#include "tests/support/gs1_digit.h"
#include "zbar_reader.h"

namespace kalvor {
namespace {

using testing::withCheckDigit;

PrinterProfile zpl(int dpi, LabelStock stock) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Zpl;
    profile.dpi = dpi;
    profile.stock = stock;
    return profile;
}

const LabelStock k33x15x3{StockKind::Gap, 33, 15, 2, 3, 2, 0};
const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
const LabelStock k58x40Mark{StockKind::BlackMark, 58, 40, 3, 1, 0, 0};
const LabelStock kRoll80{StockKind::Continuous, 80, 0, 0, 1, 0, 0};

// What the reader says lands on the stock, a line an item: the labels, then
// the bars, then the texts, each in the order they print.
std::string summary(const preview::ZplJob& read) {
    const preview::PrintedPaper& printed = read.printed;
    std::string text = "stock " + std::to_string(read.stockWidth) + " x " +
                       std::to_string(printed.length) + (printed.dieCut ? ", die-cut" : "") + "\n";
    for (const preview::PrintedLabel& l : printed.labels) {
        text += "label " + std::to_string(l.row) + "/" + std::to_string(l.column) + " at " +
                std::to_string(l.x) + "," + std::to_string(l.y) + " " + std::to_string(l.width) +
                "x" + std::to_string(l.height) + "\n";
    }
    for (const preview::PrintedBars& b : printed.bars) {
        text += "bars " + std::to_string(b.x) + "," + std::to_string(b.y) + " " +
                std::to_string(b.drawn.width) + "x" + std::to_string(b.height) + " narrow " +
                std::to_string(b.moduleWidth) + "\n";
    }
    for (const preview::PrintedText& t : printed.texts) {
        text += "text " + std::to_string(t.x) + "," + std::to_string(t.y) + " " +
                std::to_string(t.cellWidth) + "x" + std::to_string(t.cellHeight) + " \"" + t.cells +
                "\"\n";
    }
    return text;
}

struct ReadCase {
    std::string name;
    PrinterProfile profile;
    std::string job;
    std::string expected;  // summary()
    // What zbar reads in each label that carries bars, in label order.
    std::vector<std::string> scanned;
};

const std::string k40x30SetUp = "^XA^CI28^PW320^LL240^LH0,0^MNY\n";

std::vector<ReadCase> readCases() {
    const std::string ean13 = withCheckDigit("590123412345");
    const std::string ean8 = withCheckDigit("5512345");
    const std::string upca = withCheckDigit("03600029145");
    return {
        // As the writer writes a 40 x 30 mm label: font 0 of ^A0N,48,36 is a
        // 30 x 48 cell; EAN 13's 95 modules of 2 dots, its 13 digits of the
        // interpretation line (10 x 20 cells) centred under them.
        {"WritersEan13Label",
         zpl(203, k40x30),
         k40x30SetUp + "^FO0,0^A0N,48,36^FH^FDKopi^FS\n^FO22,52^BY2^BEN,80,Y,N^FD590123412345^FS\n"
                       "^FO0,156^A0N,48,36^FH^FDRp 5.000^FS\n^PQ1\n^XZ\n",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "bars 22,52 190x80 narrow 2\n"
         "text 0,0 30x48 \"Kopi\"\n"
         "text 52,132 10x20 \"" +
             ean13 +
             "\"\n"
             "text 0,156 30x48 \"Rp 5.000\"\n",
         {"EAN-13:" + ean13}},
        // The guide's ^A0 without its orientation, "^A0,32,25": a 20 x 32 cell.
        {"GuideTextWithoutOrientation",
         zpl(203, kRoll80),
         "^XA\n^PW800\n^LL640\n^FO100,10^A0,32,25^FDCodebar 11 Orientation Test:^FS\n^XZ\n",
         "stock 800 x 640\n"
         "label 0/0 at 0,0 800x640\n"
         "text 100,10 20x32 \"Codebar 11 Orientation Test:\"\n",
         {}},
        // Code 39 of ratio 2.5: *KV-1*, six characters of six 2-dot and three
        // 5-dot elements, 2-dot gaps between; the line holds the stars.
        {"Code39WithItsStars",
         zpl(203, k40x30),
         k40x30SetUp + "^FO20,0^BY2,2.5^B3N,N,50,Y,N^FDKV-1^FS\n^PQ1\n^XZ\n",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "bars 20,0 172x50 narrow 2\n"
         "text 76,50 10x20 \"*KV-1*\"\n",
         {"CODE-39:KV-1"}},
        // ^BY's defaults as a printer starts: module 2, ratio 3.0, height 10;
        // an ^BY then holds for the next format too.
        {"BarDefaultsAndKept",
         zpl(203, kRoll80),
         "^XA^LL100^FO10,10^B3N,N,,N,N^FDA^FS^XZ^XA^BY3,2.0,40^XZ^XA^LL100^FO10,10^B3N,N,,N,N^"
         "FDA^FS^XZ",
         "stock 639 x 300\n"
         "label 0/0 at 0,0 639x100\n"
         "label 1/0 at 0,100 639x100\n"
         "label 2/0 at 0,200 639x100\n"
         "bars 10,10 94x10 narrow 2\n"
         "bars 10,210 114x40 narrow 3\n",
         {"CODE-39:A", "CODE-39:A"}},
        {"Ean8AndUpcA",
         zpl(203, k58x40Mark),
         "^XA^FO14,0^BY2^B8N,50,Y,N^FD5512345^FS^FO18,100^BUN,50,Y,N^FD03600029145^FS^XZ",
         "stock 464 x 344\n"
         "label 0/0 at 0,0 464x320\n"
         "bars 14,0 134x50 narrow 2\n"
         "bars 18,100 190x50 narrow 2\n"
         "text 41,50 10x20 \"" +
             ean8 + "\"\ntext 53,150 10x20 \"" + upca + "\"\n",
         {"EAN-8:" + ean8 + ",UPC-A:" + upca}},
        // ^BK's start and stop letters are parameters; the line shows the data.
        {"CodabarLetters",
         zpl(203, k40x30),
         k40x30SetUp + "^FO20,0^BY2,2.5^BKN,N,50,Y,N,A,B^FD40156^FS\n^PQ2\n^XZ\n",
         "stock 320 x 512, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "label 1/0 at 0,256 320x240\n"
         "bars 20,0 158x50 narrow 2\n"
         "bars 20,256 158x50 narrow 2\n"
         "text 74,50 10x20 \"40156\"\n"
         "text 74,306 10x20 \"40156\"\n",
         {"Codabar:A40156B", "Codabar:A40156B"}},
        // ^FB: a centred one-line block, and a block of three lines broken
        // at spaces, 6 cells of 15 dots to a 100-dot line, 2 dots between.
        {"FieldBlocks",
         zpl(203, k40x30),
         "^XA^FO0,0^A0N,48,36^FB320,1,0,C^FDKopi^FS"
         "^FO10,60^A0N,24,18^FB100,3,2,L^FDSATU DUA TIGA EMPAT^FS"
         "^FO0,150^A0N,24,18^FB320,1,0,R^FDAKHIR^FS^XZ",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 100,0 30x48 \"Kopi\"\n"
         "text 10,60 15x24 \"SATU\"\n"
         "text 10,86 15x24 \"DUA\"\n"
         "text 10,112 15x24 \"TIGA EMPAT\"\n"
         "text 245,150 15x24 \"AKHIR\"\n",
         {}},
        // In a block "\\" is one backslash and "\&" a line break.
        {"BlockBackslashes",
         zpl(203, k40x30),
         "^XA^FO0,0^A0N,24,18^FB320,2,0,L^FDC:\\\\X\\&Y^FS^XZ",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 0,0 15x24 \"C:\\X\"\n"
         "text 0,24 15x24 \"Y\"\n",
         {}},
        // The interpretation line grows with ^BY's module: at 4 dots Code
        // 39's takes 40 dots, its cells twice the 10 x 20 of a 2-dot module;
        // *A* is three characters of 4-dot and 10-dot elements, 170 dots.
        {"DigitsGrowWithTheModule",
         zpl(203, kRoll80),
         "^XA^FO40,0^BY4,2.5^B3N,N,50,Y,N^FDA^FS^XZ",
         "stock 639 x 90\n"
         "label 0/0 at 0,0 639x90\n"
         "bars 40,0 170x50 narrow 4\n"
         "text 95,50 20x40 \"*A*\"\n",
         {"CODE-39:A"}},
        // ^LH moves every ^FO; ^FH's escapes, the default '_' and one named.
        {"LabelHomeAndHexEscapes",
         zpl(203, k40x30),
         "^XA^LH30,20^FO0,0^A0N,24,18^FH^FDA_5EB_7EC_5F^FS"
         "^FO0,40^A0N,24,18^FH\\^FD\\41\\5f^FS^XZ",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 30,20 15x24 \"A^B~C_\"\n"
         "text 30,60 15x24 \"A_\"\n",
         {}},
        // Under ^CI28 a character is a cell, drawn in the printer font's
        // code page 437 (é is 0x82); one it lacks as '?'.
        {"Utf8Text",
         zpl(203, k40x30),
         "^XA^CI28^FO0,0^A0N,24,18^FDCaf\xC3\xA9 \xE2\x82\xAC^FS^XZ",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 0,0 15x24 \"Caf\x82 ?\"\n",
         {}},
        // ^CI27, Zebra's Windows-1252: a byte a cell (é is 0xE9).
        {"Windows1252Text",
         zpl(203, k40x30),
         "^XA^CI27^FO0,0^A0N,24,18^FDCaf\xE9^FS^XZ",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 0,0 15x24 \"Caf\xE9\"\n",
         {}},
        // 300 dpi: 3-dot modules, the line's cells 15 x 28.
        {"Dpi300",
         zpl(300, k40x30),
         "^XA^CI28^PW472^LL354^LH0,0^MNY\n^FO33,0^BY3^BEN,80,Y,N^FD590123412345^FS\n^PQ1\n^XZ\n",
         "stock 472 x 378, die-cut\n"
         "label 0/0 at 0,0 472x354\n"
         "bars 33,0 285x80 narrow 3\n"
         "text 78,80 15x28 \"" +
             ean13 + "\"\n",
         {"EAN-13:" + ean13}},
        // One format is a row across: three labels, 0, 280 and 559 dots in.
        {"ThreeAcross",
         zpl(203, k33x15x3),
         "^XA^CI28^PW823^LL120^LH0,0^MNY\n^FO20,0^BY2,2.5^B3N,N,40,Y,N^FDKV-1^FS\n"
         "^FO300,0^BY2,2.5^B3N,N,40,Y,N^FDKV-1^FS\n^FO579,0^BY2,2.5^B3N,N,40,Y,N^FDKV-1^FS\n"
         "^PQ1\n^XZ\n",
         "stock 823 x 136, die-cut\n"
         "label 0/0 at 0,0 264x120\n"
         "label 0/1 at 280,0 264x120\n"
         "label 0/2 at 559,0 264x120\n"
         "bars 20,0 172x40 narrow 2\n"
         "bars 300,0 172x40 narrow 2\n"
         "bars 579,0 172x40 narrow 2\n"
         "text 76,40 10x20 \"*KV-1*\"\n"
         "text 356,40 10x20 \"*KV-1*\"\n"
         "text 635,40 10x20 \"*KV-1*\"\n",
         {"CODE-39:KV-1", "CODE-39:KV-1", "CODE-39:KV-1"}},
        // ^MNN on labels: the printer does not look for the gap; ^PQ with
        // the guide's further parameters ("^PQ50,10,1,Y" in its example).
        {"ContinuousMediaAndQuantity",
         zpl(203, k40x30),
         "^XA^MNN^LL60^FO0,0^A0N,16,12^FDA^FS^PQ3,0,1,Y^XZ",
         "stock 320 x 180\n"
         "label 0/0 at 0,0 320x60\n"
         "label 1/0 at 0,60 320x60\n"
         "label 2/0 at 0,120 320x60\n"
         "text 0,0 10x16 \"A\"\n"
         "text 0,60 10x16 \"A\"\n"
         "text 0,120 10x16 \"A\"\n",
         {}},
        // Texts and bars are cut at ^PW's width and the label's length.
        {"CutAtTheImage",
         zpl(203, kRoll80),
         "^XA^PW60^LL40^FO40,0^A0N,16,12^FDABCD^FS^FO0,20^BY2^B3N,N,50,N,N^FDA^FS^XZ",
         "stock 60 x 40\n"
         "label 0/0 at 0,0 60x40\n"
         "bars 0,20 94x20 narrow 2\n"
         "text 40,0 10x16 \"AB\"\n",
         {}},
        {"CommentsAndLineEnds",
         zpl(203, k40x30),
         "^XA\r\n^FXa comment^FS\r\n^FO0,0\r\n^A0N,16,12\r\n^FDA^FS\r\n^XZ\r\n",
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 0,0 10x16 \"A\"\n",
         {}},
    };
}

class ZplReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ZplReaderTest, SaysWhatLandsWhereOnTheStock) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(summary(preview::readZplJob(c.job, c.profile)), c.expected);
}

// Each label is cut out of the painted stock and given to zbar alone.
TEST_P(ZplReaderTest, ZbarReadsEveryBarcodeDrawn) {
    const ReadCase& c = GetParam();
    const preview::LabelPreview drawn = preview::renderJob(c.job, c.profile);
    ASSERT_TRUE(drawn.printed) << drawn.check;
    ASSERT_FALSE(drawn.image.isNull());
    std::vector<std::string> scanned;
    for (const preview::PrintedLabel& label : drawn.printed->labels) {
        const QImage cut =
            drawn.image.copy(drawn.paper.margin() + label.x, label.y, label.width, label.height);
        std::vector<std::string> found;
        for (const testing::ScannedCode& code : testing::scanCodes(cut)) {
            found.push_back(code.symbology + ":" + code.data);
        }
        std::sort(found.begin(), found.end());  // zbar's order is its own
        std::string codes;
        for (const std::string& code : found) {
            codes += (codes.empty() ? "" : ",") + code;
        }
        if (!codes.empty()) {
            scanned.push_back(codes);
        }
    }
    EXPECT_EQ(scanned, c.scanned);
}

INSTANTIATE_TEST_SUITE_P(Jobs, ZplReaderTest, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return info.param.name; });

struct RefusedCase {
    std::string name;
    std::string job;
    std::string line;  // the check line of renderJob
};

std::string inFormat(const std::string& fields) {
    return "^XA^PW320^LL240" + fields + "^XZ";
}

class ZplRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ZplRefusedTest, SaysWhyAndDrawsNothing) {
    const RefusedCase& c = GetParam();
    const preview::LabelPreview drawn = preview::renderJob(c.job, zpl(203, k40x30));
    EXPECT_EQ(drawn.check, "Pratinjau gagal: " + c.line);
    EXPECT_TRUE(drawn.image.isNull());
    EXPECT_FALSE(drawn.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, ZplRefusedTest,
    ::testing::Values(
        // The guide's Code 11 example: ^B1 is not a barcode this program prints.
        RefusedCase{"GuideCode11Example",
                    "^XA\n^PW800\n^LL640\n^FO100,10^A0,32,25^FDCodebar 11 Orientation Test:^FS\n"
                    "^FO100,100^BY2^B1N,Y,100,Y,Y^FD12345678901^FS\n^XZ\n",
                    "^B1N,Y,100,Y,Y: perintah ^B1 tidak digambar"},
        RefusedCase{"Code128", inFormat("^FO0,0^BCN,50^FDABC^FS"),
                    "^BCN,50: perintah ^BC tidak digambar"},
        RefusedCase{"TildeCommand", "~JA" + inFormat(""), "~JA: perintah ~JA tidak digambar"},
        RefusedCase{"RotatedText", inFormat("^FO0,0^A0R,30,30^FDA^FS"),
                    "^A0R,30,30: putaran R tidak digambar (hanya N)"},
        RefusedCase{"BitmapFont", inFormat("^FO0,0^ADN,36,20^FDA^FS"),
                    "^ADN,36,20: huruf D tidak digambar (hanya ^A0)"},
        RefusedCase{"EanWithItsCheckDigit", inFormat("^FO0,0^BEN,50,Y,N^FD5901234123457^FS"),
                    "^FS: ^BE butuh 12 angka tanpa digit cek: \"5901234123457\""},
        RefusedCase{"Mod43Digit", inFormat("^FO0,0^B3N,Y,50,Y,N^FDA^FS"),
                    "^B3N,Y,50,Y,N: digit cek printer tidak digambar"},
        RefusedCase{"LineAbove", inFormat("^FO0,0^B8N,50,Y,Y^FD5512345^FS"),
                    "^B8N,50,Y,Y: baris terbaca di atas barcode tidak digambar"},
        RefusedCase{"Code39Lowercase", inFormat("^FO0,0^B3N,N,50,Y,N^FDabc^FS"),
                    "^FS: ^B3 tidak menerima \"abc\""},
        RefusedCase{"DataWithoutFont", inFormat("^FO0,0^FDA^FS"),
                    "^FS: medan tanpa ^A0 atau perintah barcode"},
        RefusedCase{"FieldLeftOpen", inFormat("^FO0,0^A0N,20^FDA"), "^XZ: medan tanpa ^FS"},
        RefusedCase{"FormatLeftOpen", "^XA^FO0,0^A0N,20^FDA^FS", "format tanpa ^XZ"},
        RefusedCase{"OutsideAFormat", "^FO0,0^XA^XZ", "^FO0,0: ^FO di luar format ^XA...^XZ"},
        RefusedCase{"NotZpl", "SIZE 40 mm,30 mm\r\n",
                    "\"SIZE 40 mm,30 mm\r\n\": bukan perintah ZPL"},
        RefusedCase{"OtherCharacterSet", inFormat("^CI13"),
                    "^CI13: set karakter 13 tidak digambar"},
        RefusedCase{"UnknownMedia", inFormat("^MNX"),
                    "^MNX: media \"X\" tidak dikenal (N, Y, W atau M)"},
        RefusedCase{"NoCopies", inFormat("^PQ0"), "^PQ0: jumlah 0 di luar 1-99999999"},
        RefusedCase{"ModuleBeyondTen", inFormat("^BY11"), "^BY11: lebar modul 11 di luar 1-10"},
        RefusedCase{"RatioBeyondThree", inFormat("^BY2,3.5"),
                    "^BY2,3.5: rasio \"3.5\" di luar 2.0-3.0"},
        RefusedCase{"BadHexEscape", inFormat("^FO0,0^A0N,20^FH^FDA_G1^FS"),
                    "^FS: ^FH: \"_G1\" bukan kode hex"},
        RefusedCase{"PositionNotANumber", inFormat("^FOx,0"), "^FOx,0: x bukan angka: \"x\""}),
    [](const auto& info) { return info.param.name; });

// The band reads the first row of labels only, whatever ^PQ says.
TEST(ZplReader, StopsAfterTheRowsAskedFor) {
    const std::string bytes = "^XA^FO10,10^A0N,20^FDA^FS^PQ10^XZ^XA^FO10,10^A0N,20^FDB^FS^XZ";
    const preview::ZplJob first = preview::readZplJob(bytes, zpl(203, k33x15x3), 1);
    EXPECT_EQ(first.printed.labels.size(), 3u);
    EXPECT_EQ(first.printed.texts.size(), 1u);
    EXPECT_EQ(first.printed.length, 136);
    const preview::ZplJob all = preview::readZplJob(bytes, zpl(203, k33x15x3));
    EXPECT_EQ(all.printed.labels.size(), 3u * 11);
    EXPECT_EQ(all.printed.length, 11 * 136);
}

}  // namespace
}  // namespace kalvor
