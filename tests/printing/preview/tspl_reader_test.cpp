// The TSPL reader against literal jobs: what lands where on the stock for
// jobs written as TSC's TSPL/TSPL2 programming manual writes them, every
// symbology, both resolutions, one and three labels across, gap, black mark
// and continuous stock, PRINT with counts; the jobs it refuses and the line
// it gives; and zbar reading every barcode the preview draws of them.
#include "printing/preview/tspl_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/preview/label_preview.h"
#include "printing/preview/tspl_printer_model.h"
#include "tests/support/gs1_digit.h"
#include "zbar_reader.h"

namespace kalvor {
namespace {

using testing::withCheckDigit;

PrinterProfile tspl(int dpi, LabelStock stock) {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.dpi = dpi;
    profile.stock = stock;
    return profile;
}

const LabelStock k33x15x3{StockKind::Gap, 33, 15, 2, 3, 2, 0};
const LabelStock k40x30{StockKind::Gap, 40, 30, 2, 1, 0, 0};
const LabelStock k58x40Mark{StockKind::BlackMark, 58, 40, 3, 1, 0, 0};
const LabelStock kRoll80{StockKind::Continuous, 80, 0, 0, 1, 0, 0};

// Lines as the printer takes them, each ended by CR LF.
std::string job(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += end;
    }
    return bytes;
}

// What the reader says lands on the stock, a line an item: the labels, then
// the bars, then the texts, each in the order they print.
std::string summary(const preview::TsplJob& read) {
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

std::vector<ReadCase> readCases() {
    const std::string ean13 = withCheckDigit("899523270042");
    const std::string centred = withCheckDigit("400638133393");
    const std::string ean8 = withCheckDigit("9638507");
    const std::string upca = withCheckDigit("03600029145");
    return {
        // 1: the manual's BARCODE example; SIZE and GAP in inches. Code 39
        // of 6 characters with the stars, 6 narrow and 3 wide elements
        // each, narrow gaps between: 6 x (6 x 2 + 3 x 4) + 5 x 2 dots.
        {"ManualCode39Example",
         tspl(203, kRoll80),
         job({"SIZE 4,2.5", "GAP 0,0", "CLS", "BARCODE 100,100,\"39\",96,1,0,2,4,\"1000\"",
              "PRINT 1"}),
         "stock 812 x 508\n"
         "label 0/0 at 0,0 812x508\n"
         "bars 100,100 154x96 narrow 2\n"
         "text 100,196 12x20 \"1000\"\n",
         {"CODE-39:1000"}},
        // 1b: the manual's forms of SIZE and GAP in inches with spaces after
        // the commas, and PRINT m,n.
        {"ManualInchForms",
         tspl(203, kRoll80),
         job({"SIZE 3.5, 3.00", "GAP 0.12, 0", "DIRECTION 0", "REFERENCE 0,0", "CLS",
              "TEXT 100,100,\"3\",0,1,1,\"FONT 3\"", "PRINT 1,1"}),
         "stock 711 x 633, die-cut\n"
         "label 0/0 at 0,0 711x609\n"
         "text 100,100 16x24 \"FONT 3\"\n",
         {}},
        // 2: the built-in fonts' cells at 203 dpi; the third TEXT with
        // TSPL2's alignment parameter.
        {"FontCells203",
         tspl(203, kRoll80),
         job({"SIZE 50 mm,25 mm", "GAP 0,0", "CLS", "TEXT 10,20,\"1\",0,1,1,\"KECIL\"",
              "TEXT 10,70,\"2\",0,1,1,\"SEDANG\"", "TEXT 10,120,\"3\",0,1,1,0,\"BESAR\"",
              "TEXT 10,150,\"5\",0,1,1,\"XL\"", "TEXT 200,20,\"4\",0,1,1,\"B4\"", "PRINT 1"}),
         "stock 400 x 200\n"
         "label 0/0 at 0,0 400x200\n"
         "text 10,20 8x12 \"KECIL\"\n"
         "text 200,20 24x32 \"B4\"\n"
         "text 10,70 12x20 \"SEDANG\"\n"
         "text 10,120 16x24 \"BESAR\"\n"
         "text 10,150 32x48 \"XL\"\n",
         {}},
        // 3: three across, left-aligned at 24 dots in each label; EAN 13 of
        // 95 modules; the digits centred under the bars.
        {"Ean13ThreeAcrossLeft",
         tspl(203, k33x15x3),
         job({"SIZE 103 mm,15 mm", "GAP 2 mm,0", "DIRECTION 1", "REFERENCE 0,0", "CLS",
              "BARCODE 24,8,\"EAN13\",64,2,0,2,2,\"899523270042\"",
              "BARCODE 304,8,\"EAN13\",64,2,0,2,2,\"899523270042\"",
              "BARCODE 583,8,\"EAN13\",64,2,0,2,2,\"899523270042\"", "PRINT 1"}),
         "stock 823 x 136, die-cut\n"
         "label 0/0 at 0,0 264x120\n"
         "label 0/1 at 280,0 264x120\n"
         "label 0/2 at 559,0 264x120\n"
         "bars 24,8 190x64 narrow 2\n"
         "bars 304,8 190x64 narrow 2\n"
         "bars 583,8 190x64 narrow 2\n"
         "text 41,72 12x20 \"" +
             ean13 + "\"\ntext 321,72 12x20 \"" + ean13 + "\"\ntext 600,72 12x20 \"" + ean13 +
             "\"\n",
         {"EAN-13:" + ean13, "EAN-13:" + ean13, "EAN-13:" + ean13}},
        // 4: centred on a 40 x 30 mm label: by position, and by TSPL2's
        // alignment (x the centre).
        {"Ean13Centred",
         tspl(203, k40x30),
         job({"SIZE 40 mm,30 mm", "GAP 2 mm,0 mm", "CLS", "TEXT 128,10,\"3\",0,1,1,\"TOKO\"",
              "BARCODE 65,50,\"EAN13\",80,2,0,2,2,\"400638133393\"",
              "TEXT 160,200,\"2\",0,1,1,2,\"RP 5000\"", "PRINT 1"}),
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "bars 65,50 190x80 narrow 2\n"
         "text 128,10 16x24 \"TOKO\"\n"
         "text 82,130 12x20 \"" +
             centred + "\"\ntext 118,200 12x20 \"RP 5000\"\n",
         {"EAN-13:" + centred}},
        // 5: 300 dpi: the manual's 300 dpi cells, millimetres at 11.8 dots;
        // PRINT 2 prints the row twice.
        {"Ean8At300Dpi",
         tspl(300, k40x30),
         job({"SIZE 40 mm,30 mm", "GAP 2 mm,0", "CLS", "TEXT 20,10,\"3\",0,1,1,\"JUDUL\"",
              "BARCODE 40,60,\"EAN8\",100,1,0,3,3,\"9638507\"", "PRINT 2"}),
         "stock 472 x 756, die-cut\n"
         "label 0/0 at 0,0 472x354\n"
         "label 1/0 at 0,378 472x354\n"
         "bars 40,60 201x100 narrow 3\n"
         "bars 40,438 201x100 narrow 3\n"
         "text 20,10 24x32 \"JUDUL\"\n"
         "text 40,160 16x28 \"" +
             ean8 + "\"\ntext 20,388 24x32 \"JUDUL\"\ntext 40,538 16x28 \"" + ean8 + "\"\n",
         {"EAN-8:" + ean8, "EAN-8:" + ean8}},
        // 6: black mark stock: the mark's length between labels, no
        // die-cut edges; PRINT 1,3 is three labels.
        {"UpcaOnBlackMarkWithCopies",
         tspl(203, k58x40Mark),
         job({"SIZE 58 mm,40 mm", "BLINE 3 mm,0 mm", "DIRECTION 0", "CLS",
              "BARCODE 40,40,\"UPCA\",120,2,0,2,2,\"03600029145\"", "PRINT 1,3"}),
         "stock 464 x 1032\n"
         "label 0/0 at 0,0 464x320\n"
         "label 1/0 at 0,344 464x320\n"
         "label 2/0 at 0,688 464x320\n"
         "bars 40,40 190x120 narrow 2\n"
         "bars 40,384 190x120 narrow 2\n"
         "bars 40,728 190x120 narrow 2\n"
         "text 63,160 12x20 \"" +
             upca + "\"\ntext 63,504 12x20 \"" + upca + "\"\ntext 63,848 12x20 \"" + upca + "\"\n",
         {"UPC-A:" + upca, "UPC-A:" + upca, "UPC-A:" + upca}},
        // 7: a continuous roll (GAP 0,0): lengths of SIZE's height, no gap;
        // Codabar with its start and stop letters, digits right-aligned;
        // TEXT twice as wide.
        {"CodabarOnContinuousRoll",
         tspl(203, kRoll80),
         job({"SIZE 80 mm,20 mm", "GAP 0,0", "CLS", "BARCODE 16,8,\"CODA\",80,3,0,2,5,\"A40156B\"",
              "TEXT 300,8,\"4\",0,2,1,\"RP\"", "PRINT 2"}),
         "stock 639 x 320\n"
         "label 0/0 at 0,0 639x160\n"
         "label 1/0 at 0,160 639x160\n"
         "bars 16,8 158x80 narrow 2\n"
         "bars 16,168 158x80 narrow 2\n"
         "text 300,8 48x32 \"RP\"\n"
         "text 90,88 12x20 \"A40156B\"\n"
         "text 300,168 48x32 \"RP\"\n"
         "text 90,248 12x20 \"A40156B\"\n",
         {"Codabar:A40156B", "Codabar:A40156B"}},
        // 8: three across at 300 dpi; "39S", Code 39's standard set, takes
        // '$' as one character: 6 x (6 x 2 + 3 x 5) + 5 x 2 dots.
        {"Code39StandardThreeAcross300",
         tspl(300, k33x15x3),
         job({"SIZE 103 mm,15 mm", "GAP 2 mm,0", "CLS", "BARCODE 30,10,\"39S\",80,1,0,2,5,\"K1 $\"",
              "BARCODE 443,10,\"39S\",80,1,0,2,5,\"K1 $\"",
              "BARCODE 857,10,\"39S\",80,1,0,2,5,\"K1 $\"", "PRINT 1"}),
         "stock 1217 x 201, die-cut\n"
         "label 0/0 at 0,0 390x177\n"
         "label 0/1 at 413,0 390x177\n"
         "label 0/2 at 827,0 390x177\n"
         "bars 30,10 172x80 narrow 2\n"
         "bars 443,10 172x80 narrow 2\n"
         "bars 857,10 172x80 narrow 2\n"
         "text 30,90 16x28 \"K1 $\"\n"
         "text 443,90 16x28 \"K1 $\"\n"
         "text 857,90 16x28 \"K1 $\"\n",
         {"CODE-39:K1 $", "CODE-39:K1 $", "CODE-39:K1 $"}},
        // 9: "39" is full ASCII: '$' prints as "/D", one character wider,
        // and a scanner not set to full ASCII reads the two.
        {"Code39FullAscii",
         tspl(203, kRoll80),
         job({"SIZE 4,1", "GAP 0,0", "CLS", "BARCODE 20,20,\"39\",96,1,0,2,4,\"K1 $\"", "PRINT 1"}),
         "stock 812 x 203\n"
         "label 0/0 at 0,0 812x203\n"
         "bars 20,20 180x96 narrow 2\n"
         "text 20,116 12x20 \"K1 $\"\n",
         {"CODE-39:K1 /D"}},
        // 10: PRINT prints the image buffer as it is; only CLS empties it.
        {"BufferStaysUntilCls",
         tspl(203, k40x30),
         job({"SIZE 40 mm,30 mm", "GAP 2 mm,0", "CLS", "TEXT 10,10,\"2\",0,1,1,\"SATU\"", "PRINT 1",
              "TEXT 10,40,\"2\",0,1,1,\"DUA\"", "PRINT 1", "CLS", "TEXT 10,70,\"2\",0,1,1,\"TIGA\"",
              "PRINT 1"}),
         "stock 320 x 768, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "label 1/0 at 0,256 320x240\n"
         "label 2/0 at 0,512 320x240\n"
         "text 10,10 12x20 \"SATU\"\n"
         "text 10,266 12x20 \"SATU\"\n"
         "text 10,296 12x20 \"DUA\"\n"
         "text 10,582 12x20 \"TIGA\"\n",
         {}},
        // 11: LF alone, words in small letters, spaces between parameters,
        // SIZE in dots, REFERENCE and SHIFT moving what follows.
        {"LineFeedsSmallLettersReferenceShift",
         tspl(203, k40x30),
         job({"size 320 dot, 240 dot", "gap 2 mm, 0", "reference 8,4", "shift 10", "cls",
              "text 0, 0, \"1\", 0, 1, 1, \"A B\"", "print 1"},
             "\n"),
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "text 8,14 8x12 \"A B\"\n",
         {}},
        // 12: a numbered run across a row: each label its own code, in
        // order, and the first again on the next row.
        {"OwnCodeInEachLabel",
         tspl(203, k33x15x3),
         job({"SIZE 103 mm,15 mm", "GAP 2 mm,0", "CLS",
              "BARCODE 24,8,\"EAN8\",64,0,0,2,2,\"5512345\"",
              "BARCODE 304,8,\"EAN8\",64,0,0,2,2,\"5512346\"",
              "BARCODE 583,8,\"EAN8\",64,0,0,2,2,\"5512347\"", "PRINT 1", "CLS",
              "BARCODE 24,8,\"EAN8\",64,0,0,2,2,\"5512345\"", "PRINT 1"}),
         "stock 823 x 272, die-cut\n"
         "label 0/0 at 0,0 264x120\n"
         "label 0/1 at 280,0 264x120\n"
         "label 0/2 at 559,0 264x120\n"
         "label 1/0 at 0,136 264x120\n"
         "label 1/1 at 280,136 264x120\n"
         "label 1/2 at 559,136 264x120\n"
         "bars 24,8 134x64 narrow 2\n"
         "bars 304,8 134x64 narrow 2\n"
         "bars 583,8 134x64 narrow 2\n"
         "bars 24,144 134x64 narrow 2\n",
         {"EAN-8:" + withCheckDigit("5512345"), "EAN-8:" + withCheckDigit("5512346"),
          "EAN-8:" + withCheckDigit("5512347"), "EAN-8:" + withCheckDigit("5512345")}},
        // 13: what lies beyond SIZE's width is cut off; bars are cut at the
        // label's bottom.
        {"CutAtTheLabelsEdges",
         tspl(203, k40x30),
         job({"SIZE 40 mm,30 mm", "GAP 2 mm,0", "CLS", "TEXT 300,10,\"2\",0,1,1,\"ABCDE\"",
              "BARCODE 10,200,\"EAN8\",80,0,0,2,2,\"9638507\"", "PRINT 1"}),
         "stock 320 x 256, die-cut\n"
         "label 0/0 at 0,0 320x240\n"
         "bars 10,200 134x40 narrow 2\n"
         "text 300,10 12x20 \"A\"\n",
         {"EAN-8:" + ean8}},
    };
}

class TsplReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TsplReaderTest, SaysWhatLandsWhereOnTheStock) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(summary(preview::readTsplJob(c.job, c.profile)), c.expected);
}

// Each label is cut out of the painted stock and given to zbar alone: zbar
// reports the same code once however often an image shows it.
TEST_P(TsplReaderTest, ZbarReadsEveryBarcodeDrawn) {
    const ReadCase& c = GetParam();
    const preview::LabelPreview drawn = preview::renderJob(c.job, c.profile);
    ASSERT_TRUE(drawn.printed) << drawn.check;
    ASSERT_FALSE(drawn.image.isNull());
    std::vector<std::string> scanned;
    for (const preview::PrintedLabel& label : drawn.printed->labels) {
        const QImage cut =
            drawn.image.copy(drawn.paper.margin() + label.x, label.y, label.width, label.height);
        for (const testing::ScannedCode& code : testing::scanCodes(cut)) {
            scanned.push_back(code.symbology + ":" + code.data);
        }
    }
    EXPECT_EQ(scanned, c.scanned);
}

INSTANTIATE_TEST_SUITE_P(Jobs, TsplReaderTest, ::testing::ValuesIn(readCases()),
                         [](const auto& info) { return info.param.name; });

struct RefusedCase {
    std::string name;
    std::string job;
    std::string line;  // the check line of renderJob
};

// The job's lines 1 to 3, then `line` as line 4.
std::string withLine(const std::string& line) {
    return job({"SIZE 40 mm,30 mm", "GAP 2 mm,0", "CLS", line, "PRINT 1"});
}

class TsplRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TsplRefusedTest, SaysWhyAndDrawsNothing) {
    const RefusedCase& c = GetParam();
    const preview::LabelPreview drawn = preview::renderJob(c.job, tspl(203, k40x30));
    EXPECT_EQ(drawn.check, "Pratinjau gagal: " + c.line);
    EXPECT_TRUE(drawn.image.isNull());
    EXPECT_FALSE(drawn.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, TsplRefusedTest,
    ::testing::Values(
        RefusedCase{"UnknownFont", withLine("TEXT 10,10,\"9\",0,1,1,\"A\""),
                    "baris 4: TEXT 10,10,\"9\",0,1,1,\"A\": huruf \"9\" tidak dikenal (hanya "
                    "\"1\"-\"5\")"},
        RefusedCase{"RotatedText", withLine("TEXT 10,10,\"2\",90,1,1,\"A\""),
                    "baris 4: TEXT 10,10,\"2\",90,1,1,\"A\": putaran 90 tidak digambar (hanya 0)"},
        RefusedCase{"RotatedBarcode", withLine("BARCODE 10,10,\"EAN8\",40,1,270,2,2,\"9638507\""),
                    "baris 4: BARCODE 10,10,\"EAN8\",40,1,270,2,2,\"9638507\": putaran 270 "
                    "tidak digambar (hanya 0)"},
        RefusedCase{"Code128", withLine("BARCODE 10,10,\"128\",40,1,0,2,2,\"ABC\""),
                    "baris 4: BARCODE 10,10,\"128\",40,1,0,2,2,\"ABC\": jenis barcode \"128\" "
                    "tidak digambar"},
        RefusedCase{"EanWithItsCheckDigit",
                    withLine("BARCODE 10,10,\"EAN13\",40,1,0,2,2,\"8995232700427\""),
                    "baris 4: BARCODE 10,10,\"EAN13\",40,1,0,2,2,\"8995232700427\": EAN13 butuh "
                    "12 angka tanpa digit cek: \"8995232700427\""},
        RefusedCase{"UpcaWithALetter",
                    withLine("BARCODE 10,10,\"UPCA\",40,1,0,2,2,\"0360002914A\""),
                    "baris 4: BARCODE 10,10,\"UPCA\",40,1,0,2,2,\"0360002914A\": UPCA butuh 11 "
                    "angka tanpa digit cek: \"0360002914A\""},
        RefusedCase{"CodabarWithoutStartStop",
                    withLine("BARCODE 10,10,\"CODA\",40,1,0,2,5,\"12345\""),
                    "baris 4: BARCODE 10,10,\"CODA\",40,1,0,2,5,\"12345\": CODA tidak menerima "
                    "\"12345\""},
        RefusedCase{"WideNarrowerThanNarrow", withLine("BARCODE 10,10,\"39\",40,1,0,4,2,\"A\""),
                    "baris 4: BARCODE 10,10,\"39\",40,1,0,4,2,\"A\": lebar 2 lebih kecil dari "
                    "sempit 4"},
        RefusedCase{"CodePageNotDrawn", withLine("CODEPAGE 852"),
                    "baris 4: CODEPAGE 852: halaman kode 852 tidak dikenal"},
        RefusedCase{"QrCode", withLine("QRCODE 10,10,L,4,A,0,\"X\""),
                    "baris 4: QRCODE 10,10,L,4,A,0,\"X\": perintah QRCODE tidak dikenal"},
        RefusedCase{"Mirrored", withLine("DIRECTION 0,1"),
                    "baris 4: DIRECTION 0,1: cetak cermin tidak digambar"},
        RefusedCase{"UnclosedQuote", withLine("TEXT 10,10,\"2\",0,1,1,\"A"),
                    "baris 4: TEXT 10,10,\"2\",0,1,1,\"A: tanda petik tidak ditutup"},
        RefusedCase{"MissingParameter", withLine("TEXT 10,10,\"2\",0,1,\"A\""),
                    "baris 4: TEXT 10,10,\"2\",0,1,\"A\": TEXT butuh 7-8 parameter"},
        RefusedCase{"EnlargedBeyondTen", withLine("TEXT 10,10,\"2\",0,11,1,\"A\""),
                    "baris 4: TEXT 10,10,\"2\",0,11,1,\"A\": pembesaran x 11 di luar 1-10"},
        RefusedCase{"PrintNone", withLine("PRINT 0"),
                    "baris 4: PRINT 0: jumlah set 0 di luar 1-999999999"},
        RefusedCase{"LongLineQuotedShort",
                    withLine("TEXT 10,10,\"2\",0,1,1,\"" + std::string(100, 'A') + "\",9,9"),
                    "baris 4: TEXT 10,10,\"2\",0,1,1,\"" + std::string(77 - 22, 'A') +
                        "...: TEXT butuh 7-8 parameter"},
        RefusedCase{"PrintBeforeSize", job({"CLS", "PRINT 1"}),
                    "baris 2: PRINT 1: PRINT sebelum SIZE"},
        RefusedCase{"SizeInCentimetres", job({"SIZE 4 cm,3 cm", "PRINT 1"}),
                    "baris 1: SIZE 4 cm,3 cm: lebar bukan ukuran: \"4cm\""}),
    [](const auto& info) { return info.param.name; });

// CODEPAGE changes what the bytes from 0x80 print as, for the texts after it.
TEST(TsplReader, TextsAreInTheSelectedCodePage) {
    const std::string bytes =
        job({"SIZE 40 mm,30 mm", "GAP 2 mm,0", "CLS", "TEXT 10,10,\"2\",0,1,1,\"Caf\x82\"",
             "CODEPAGE 1252", "TEXT 10,40,\"2\",0,1,1,\"Caf\xE9\"", "PRINT 1"});
    const preview::TsplJob read = preview::readTsplJob(bytes, tspl(203, k40x30), 1);
    ASSERT_EQ(read.printed.texts.size(), 2u);
    EXPECT_EQ(read.printed.texts[0].codePage, CodePage::Pc437);
    EXPECT_EQ(read.printed.texts[1].codePage, CodePage::Windows1252);
}

// The band reads the first row of labels only, whatever the counts.
TEST(TsplReader, StopsAfterTheRowsAskedFor) {
    const std::string bytes = job({"SIZE 103 mm,15 mm", "GAP 2 mm,0", "CLS",
                                   "TEXT 10,10,\"2\",0,1,1,\"A\"", "PRINT 5,2", "PRINT 1"});
    const preview::TsplJob first = preview::readTsplJob(bytes, tspl(203, k33x15x3), 1);
    EXPECT_EQ(first.printed.labels.size(), 3u);
    EXPECT_EQ(first.printed.texts.size(), 1u);
    EXPECT_EQ(first.printed.length, 136);
    const preview::TsplJob all = preview::readTsplJob(bytes, tspl(203, k33x15x3));
    EXPECT_EQ(all.printed.labels.size(), 3u * 11);
    EXPECT_EQ(all.printed.length, 11 * 136);
}

}  // namespace
}  // namespace kalvor
