// The command line end to end: kalvor-cli, and the window program kalvor
// given the same options, copied into a folder of their own with a known
// defcfg.str, printing through a private CUPS scheduler to printer
// stand-ins. No display is set, so a window system touched by mistake fails
// the run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "definition/definition_file.h"
#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "settings/column_setting.h"
#include "settings/printer_profile_setting.h"
#include "tests/spreadsheet/workbook_files.h"
#include "tests/support/capture_listener.h"
#include "tests/support/file_bytes.h"
#include "tests/support/hex_bytes.h"
#include "tests/support/private_cups.h"
#include "tests/support/run_program.h"
#include "tests/support/sent_pictures.h"

namespace kalvor::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kDelivery = 20s;

const std::string L = hex("1B 61 00");

// A label of the set-up below: EAN at height 41, width 2, left aligned, the
// second note "Terima kasih", one blank line.
std::string ulangLabel(const std::string& name, const std::string& code, const std::string& m,
                       const std::string& note) {
    return name + "\r\n" + L + hex("1D 68 29 1D 77 02 1D 48 32 1D 6B " + m) + code + hex("00") + L +
           (note.empty() ? "" : note + "\r\n" + L) + "Terima kasih\r\n" + L + "\r\n";
}

class CommandLineEndToEnd : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        // Neither X nor Wayland nor an offscreen platform: the command line needs none.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("QT_QPA_PLATFORM");
        if (!PrivateCups::installed()) {
            return;
        }
        cups_ = std::make_unique<PrivateCups>();
        second_ = std::make_unique<CaptureListener>();
        label_ = std::make_unique<CaptureListener>();
        cups_->addRawQueue("Kedua", second_->port());
        cups_->addRawQueue("Label", label_->port());
        cups_->setDefault("Label");
    }

    static void TearDownTestSuite() {
        cups_.reset();
        label_.reset();
        second_.reset();
    }

  protected:
    void SetUp() override {
        if (!PrivateCups::installed()) {
            GTEST_SKIP() << "CUPS is not installed";
        }
        folder_ = fs::temp_directory_path() / ("kalvor-cli-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::copy_file(KALVOR_CLI_EXECUTABLE, folder_ / "kalvor-cli");
        fs::copy_file(KALVOR_EXECUTABLE, folder_ / "kalvor");
        writeFile(folder_ / "defcfg.str", writeDefinition(setUp()));
    }

    void TearDown() override {
        if (!folder_.empty()) {
            fs::remove_all(folder_);
        }
    }

    static MemoryFields setUp() {
        MemoryFields fields;
        fields.setText(field::edtinggi, "41");
        fields.setText(field::edLebar, "2");
        fields.setText(field::edSpasi, "1");
        fields.setText(field::edjml, "5");  // a list's rows bring their own counts
        fields.setText(field::edJudulUlang, "DITIMPA");
        fields.setText(field::edCatatanUlang2, "Terima kasih");
        fields.setText(field::edkodeUrut, "100");
        fields.setText(field::edtinggiUrut, "41");
        fields.setText(field::edLebarUrut, "0");
        fields.setText(field::edjmlUrut, "2");
        fields.setText(field::edSpasiUrut, "0");
        fields.setText(field::edJudulUrut, "URUT");
        return fields;
    }

    // kalvor-cli, or another program of the folder, with `arguments`.
    ProgramResult cli(std::vector<std::string> arguments, const char* program = "kalvor-cli") {
        arguments.insert(arguments.begin(), (folder_ / program).string());
        return runProgram(arguments);
    }

    std::string list(const std::string& name, const std::string& bytes) {
        writeFile(folder_ / name, bytes);
        return (folder_ / name).string();
    }

    static inline std::unique_ptr<PrivateCups> cups_;
    static inline std::unique_ptr<CaptureListener> label_;
    static inline std::unique_ptr<CaptureListener> second_;
    fs::path folder_;
};

TEST_F(CommandLineEndToEnd, PrintListDeliversEveryLabelInOneJobAndExitsZero) {
    const std::string file = list("produk.csv",
                                  "kode;nama;harga;jumlah;tipe\r\n"
                                  "4006381333931;Kopi;5000;2;\r\n"
                                  "12345670;Teh;;1;EAN 8\r\n");
    const std::size_t jobsBefore = cups_->jobs("Label").size();

    const ProgramResult result = cli({"--print-list", file});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string expected = ulangLabel("Kopi", "4006381333931", "02", "Rp 5.000") +
                                 ulangLabel("Kopi", "4006381333931", "02", "Rp 5.000") +
                                 ulangLabel("Teh", "12345670", "03", "");
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
    const auto jobs = cups_->jobs("Label");
    ASSERT_EQ(jobs.size(), jobsBefore + 1);
    EXPECT_EQ(jobs.back().title, "Kalvor");
    EXPECT_NE(result.output.find("2 produk, 3 label"), std::string::npos) << result.output;
}

// The window program given options runs the same command line: scripts that
// call kalvor --print-list keep working.
TEST_F(CommandLineEndToEnd, TheWindowProgramTakesTheSameOptions) {
    const std::string file = list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Kopi;1\r\n");
    const std::size_t jobsBefore = cups_->jobs("Label").size();

    const ProgramResult printed = cli({"--print-list", file}, "kalvor");

    EXPECT_EQ(printed.exitCode, 0) << printed.output;
    EXPECT_EQ(printed.output, "1 produk, 1 label dicetak pada Label\n");
    const std::string expected = ulangLabel("Kopi", "4006381333931", "02", "");
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
    EXPECT_EQ(cups_->jobs("Label").size(), jobsBefore + 1);

    const ProgramResult wrong = cli({"--bogus"}, "kalvor");
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("kalvor: "), std::string::npos) << wrong.output;
}

// A stopped queue takes the job and keeps it: it is said to be held, never
// printed, with an exit code of its own, and it prints once the queue runs.
TEST_F(CommandLineEndToEnd, AJobOnAStoppedQueueIsHeldAndExitsThree) {
    const std::string file = list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Kopi;1\r\n");
    cups_->disable("Label");
    const ProgramResult result = cli({"--print-list", file});
    cups_->enable("Label");

    EXPECT_EQ(result.exitCode, 3) << result.output;
    EXPECT_NE(result.output.find("1 produk, 1 label: pekerjaan "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(" pada Label ditahan: antrean dihentikan"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("dicetak pada"), std::string::npos) << result.output;
    const std::string expected = ulangLabel("Kopi", "4006381333931", "02", "");
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
}

TEST_F(CommandLineEndToEnd, ABadRowIsSkippedAndNamedAndExitsOne) {
    const std::string file = list("produk.csv",
                                  "code,name\n"
                                  "96385074,Gula,,EAN 8\n"
                                  "4006381333932,Salah\n"
                                  "4006381333931,Benar\n");

    const ProgramResult result = cli({"--print-list", file, "--printer", "kedua"});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("baris 3 dilewati: Digit cek salah: seharusnya 1"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("baris 2 dilewati: EAN 13 perlu 12 atau 13 digit (ada 8)"),
              std::string::npos)
        << result.output;
    const std::string expected = ulangLabel("Benar", "4006381333931", "02", "");
    EXPECT_EQ(second_->take(expected.size(), kDelivery), expected);
}

// The window's paper choice, kept beside defcfg.str, is what the rows are
// checked against: EAN 13 at module width 5 (475 dots) is too wide for 58 mm
// paper, EAN 8 (335 dots) is not.
TEST_F(CommandLineEndToEnd, RowsAreCheckedAgainstThePaperChosenInTheWindow) {
    MemoryFields wide = setUp();
    wide.setText(field::edLebar, "5");
    writeFile(folder_ / "defcfg.str", writeDefinition(wide));
    writeFile(folder_ / "kalvor.ini", "[Kertas]\nLebar=58\n");
    const std::string file =
        list("produk.csv", "kode;nama;tipe\n4006381333931;Lebar;\n12345670;Sempit;EAN 8\n");

    const ProgramResult result = cli({"--print-list", file});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(
        result.output.find("baris 2 dilewati: Barcode lebih lebar dari kertas (475 titik > 384)"),
        std::string::npos)
        << result.output;
    std::string expected = ulangLabel("Sempit", "12345670", "03", "");
    expected.replace(expected.find(hex("1D 77 02")), 3, hex("1D 77 05"));
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
}

// ESC p 0 25 25 would open the cash drawer, GS V A cut the paper: the row
// prints without them and is named.
TEST_F(CommandLineEndToEnd, ARowThatLostControlCharactersPrintsAndIsNamed) {
    const std::string file = list("esc.csv",
                                  "kode,nama,jumlah\n"
                                  "8995232700427,\"Teh\x1Bp0\x19\x19 Botol\x1DVA\",1\n");

    const ProgramResult result = cli({"--print-list", file});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string expected = ulangLabel("Tehp0 BotolVA", "8995232700427", "02", "");
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
    EXPECT_NE(result.output.find("kalvor: baris 2 dicetak dengan peringatan: karakter kontrol "
                                 "dihapus\n"),
              std::string::npos)
        << result.output;
}

// A terminal obeys ESC and BEL; echoed names show them escaped instead.
TEST_F(CommandLineEndToEnd, EchoedNamesShowControlCharactersEscaped) {
    const std::string good = list("produk.csv", "kode\n4006381333931\n");
    const struct {
        std::vector<std::string> arguments;
        std::string shown;
    } cases[] = {
        {{"--print-list", (folder_ / "daftar\x1B[2J\x07.csv").string()},
         "\"daftar\\x1B[2J\\x07.csv\" tidak dapat dibaca"},
        {{"--print-list", good, "--printer",
          "Tidak\x1B]0;x\x07"
          "Ada"},
         "\"Tidak\\x1B]0;x\\x07Ada\""},
    };
    for (const auto& c : cases) {
        const ProgramResult result = cli(c.arguments);

        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_NE(result.output.find(c.shown), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find_first_of("\x1B\x07"), std::string::npos) << result.output;
    }
}

TEST_F(CommandLineEndToEnd, AnUnknownPrinterPrintsNothingAndExitsTwo) {
    const std::string file = list("produk.csv", "kode\n4006381333931\n");
    const std::size_t before = cups_->jobs("Label").size() + cups_->jobs("Kedua").size();

    const ProgramResult result = cli({"--print-list", file, "--printer", "Tidak Ada"});

    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output, "kalvor: printer \"Tidak Ada\" tidak ada\n");
    EXPECT_EQ(cups_->jobs("Label").size() + cups_->jobs("Kedua").size(), before);
}

// Each row's line says one thing: left out and why, or printed and with
// which warning. A row without a code is left out, never "printed without a
// barcode".
TEST_F(CommandLineEndToEnd, EachRowMessageSaysOneThing) {
    const std::string file = list("produk.csv",
                                  "kode;nama;jumlah\n"
                                  ";Tanpa Kode;1\n"
                                  "4006381333931;Caf\xC3\xA9;1\n"
                                  "4006381333932;Salah;1\n"
                                  "4006381333931;Nol;0\n");

    const ProgramResult result = cli({"--print-list", file});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(
        result.output.find("kalvor: baris 5 dilewati: Jumlah 0: tidak ada label yang dicetak\n"),
        std::string::npos)
        << result.output;
    const std::string skipped = "kalvor: baris 2 dilewati: kode kosong\n";
    EXPECT_NE(result.output.find(skipped), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("kalvor: baris 3 dicetak dengan peringatan: "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("kalvor: baris 4 dilewati: Digit cek salah: seharusnya 1\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("tanpa barcode"), std::string::npos) << result.output;
    const std::string expected = ulangLabel("Caf\xC3\xA9", "4006381333931", "02", "");
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
}

// A price that is no clear amount leaves its row out, and says so.
TEST_F(CommandLineEndToEnd, ARowLeftOutForItsPriceNamesThePrice) {
    const std::string file = list("produk.csv",
                                  "kode;nama;harga\n"
                                  "4006381333931;Gula;-13000\n"
                                  "4006381333931;Teh;5000\n");

    const ProgramResult result =
        cli({"--print-list", file, "--output", (folder_ / "label.prn").string()});

    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(
        result.output.find("kalvor: baris 2 dilewati: Harga \"-13000\" tidak jelas: negatif\n"),
        std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("1 produk, 1 label ditulis ke"), std::string::npos)
        << result.output;
}

TEST_F(CommandLineEndToEnd, AListThatCannotBeReadNamesItAndExitsTwo) {
    fs::create_directory(folder_ / "folder.csv");
    const ProgramResult folder = cli({"--print-list", (folder_ / "folder.csv").string()});
    EXPECT_EQ(folder.exitCode, 2) << folder.output;
    EXPECT_NE(folder.output.find("\"folder.csv\" tidak dapat dibaca: ini sebuah folder"),
              std::string::npos)
        << folder.output;

    const ProgramResult noCode = cli({"--print-list", list("nama.csv", "nama\nGula\n")});
    EXPECT_EQ(noCode.exitCode, 2) << noCode.output;
    EXPECT_NE(noCode.output.find("tidak ada kolom kode"), std::string::npos) << noCode.output;

    const ProgramResult allBad = cli({"--print-list", list("salah.csv", "kode\n123\n")});
    EXPECT_EQ(allBad.exitCode, 2) << allBad.output;
    EXPECT_NE(allBad.output.find("baris 2 dilewati"), std::string::npos) << allBad.output;
}

// Headings as shops write them are read; what they do not say, --column
// does, as the window's drop-downs; and what the window was told for the
// same headings (kalvor.ini beside the set-up) is taken without it.
TEST_F(CommandLineEndToEnd, ColumnsAreReadAsShopsWriteThemAndAsColumnSays) {
    const std::string file = list("toko.csv",
                                  "Artikel;Nama Produk;Nama;Harga Jual\r\n"
                                  "4006381333931;Kopi Bubuk;Kopi;Rp5.000\r\n");
    const ProgramResult unsaid = cli({"--print-list", file});
    EXPECT_EQ(unsaid.exitCode, 2) << unsaid.output;
    EXPECT_NE(unsaid.output.find("kolom \"Nama Produk\" dan \"Nama\" sama-sama dibaca sebagai "
                                 "nama; pilih satu; tidak ada kolom kode"),
              std::string::npos)
        << unsaid.output;

    const ProgramResult said =
        cli({"--print-list", file, "--column", "artikel=kode", "--column", "NAMA_PRODUK=nama"});
    EXPECT_EQ(said.exitCode, 0) << said.output;
    const std::string expected = ulangLabel("Kopi Bubuk", "4006381333931", "02", "Rp 5.000");
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);

    ColumnSetting(folder_ / "kalvor.ini")
        .save(std::vector<std::string>{"Artikel", "Nama Produk", "Nama", "Harga Jual"},
              {ProductColumn::Code, std::nullopt, ProductColumn::Name, ProductColumn::Price});
    const ProgramResult kept = cli({"--print-list", file});
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    const std::string short1 = ulangLabel("Kopi", "4006381333931", "02", "Rp 5.000");
    EXPECT_EQ(label_->take(short1.size(), kDelivery), short1);

    const ProgramResult wrong = cli({"--print-list", file, "--column", "Merek=kode"});
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
    EXPECT_NE(wrong.output.find("tidak ada kolom \"Merek\""), std::string::npos) << wrong.output;
}

// A workbook prints as its CSV would: its first sheet with a code heading,
// or the sheet --sheet names; codes stored as numbers keep their digits and
// the leading zeros of their format.
TEST_F(CommandLineEndToEnd, AWorkbookPrintsItsSheetAndSheetChoosesAnother) {
    const std::string styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0000000000000\"/></numFmts>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>";
    const std::string heading =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"D1\" t=\"s\"><v>3</v></c></row>";
    const std::string produk =
        "<sheetData>" + heading +
        "<row r=\"2\"><c r=\"A2\"><v>4006381333931</v></c><c r=\"B2\" t=\"s\"><v>4</v></c>"
        "<c r=\"C2\"><v>5000</v></c><c r=\"D2\"><v>2</v></c></row></sheetData>";
    // 0012345678905 is an EAN 13 that starts with two zeros.
    const std::string promo =
        "<sheetData>" + heading +
        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>12345678905</v></c><c r=\"B2\" t=\"s\"><v>5</v></c>"
        "<c r=\"C2\"><v>12500</v></c><c r=\"D2\"><v>1</v></c></row></sheetData>";
    const std::string file =
        list("toko.xlsx", zipBytes(xlsxMembers({{"Catatan", inlineRows({{"Isi"}, {"stok opname"}})},
                                                {"Produk", produk},
                                                {"Promo", promo}},
                                               {"<t>Kode</t>", "<t>Nama</t>", "<t>Harga</t>",
                                                "<t>Jumlah</t>", "<t>Kopi</t>", "<t>Teh</t>"},
                                               styles)));
    const std::size_t jobsBefore = cups_->jobs("Label").size();

    const ProgramResult first = cli({"--print-list", file});

    EXPECT_EQ(first.exitCode, 0) << first.output;
    const std::string kopi = ulangLabel("Kopi", "4006381333931", "02", "Rp 5.000");
    EXPECT_EQ(label_->take(2 * kopi.size(), kDelivery), kopi + kopi);

    const ProgramResult promoted = cli({"--print-list", file, "--sheet", "promo"});

    EXPECT_EQ(promoted.exitCode, 0) << promoted.output;
    const std::string teh = ulangLabel("Teh", "0012345678905", "02", "Rp 12.500");
    EXPECT_EQ(label_->take(teh.size(), kDelivery), teh);
    EXPECT_EQ(cups_->jobs("Label").size(), jobsBefore + 2);

    const ProgramResult unknown = cli({"--print-list", file, "--sheet", "Harga"});

    EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
    EXPECT_EQ(unknown.output,
              "kalvor: Daftar produk \"toko.xlsx\" tidak memiliki lembar \"Harga\"; lembarnya: "
              "\"Catatan\", \"Produk\", \"Promo\".\n");
    const ProgramResult alone = cli({"--print", file, "--sheet", "Produk"});
    EXPECT_EQ(alone.exitCode, 2) << alone.output;
    EXPECT_EQ(alone.output, "kalvor: --sheet hanya untuk --print-list\n");
    EXPECT_EQ(cups_->jobs("Label").size(), jobsBefore + 2);
}

// A hidden first sheet is not printed unless --sheet names it, and then
// said to be hidden; the rows the user hid are left out and counted.
TEST_F(CommandLineEndToEnd, AHiddenSheetPrintsOnlyWhenNamedAndHiddenRowsAreLeftOut) {
    std::string produk = inlineRows(
        {{"Kode", "Nama", "Jumlah"}, {"4006381333931", "Kopi", "1"}, {"96385074", "Gula", "1"}});
    const std::string third = "<row r=\"3\"";
    produk.insert(produk.find(third) + third.size(), " hidden=\"1\"");
    ZipMembers members = xlsxMembers(
        {{"ARSIP", inlineRows({{"Kode", "Nama", "Jumlah"}, {"8995232700427", "Susu", "1"}})},
         {"Produk", produk}});
    for (auto& [name, bytes] : members) {
        if (name == "xl/workbook.xml") {
            const std::string sheet = "<sheet name=\"ARSIP\"";
            bytes.insert(bytes.find(sheet) + sheet.size(), " state=\"hidden\"");
        }
    }
    const std::string file = list("toko.xlsx", zipBytes(members));
    const std::size_t jobsBefore = cups_->jobs("Label").size();

    const ProgramResult shown = cli({"--print-list", file});

    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    EXPECT_NE(shown.output.find("kalvor: 1 baris tersembunyi dilewati\n"), std::string::npos)
        << shown.output;
    const std::string kopi = ulangLabel("Kopi", "4006381333931", "02", "");
    EXPECT_EQ(label_->take(kopi.size(), kDelivery), kopi);

    const ProgramResult named = cli({"--print-list", file, "--sheet", "arsip"});

    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(named.output.find("kalvor: lembar \"ARSIP\" tersembunyi; dibaca karena --sheet "
                                "menamainya\n"),
              std::string::npos)
        << named.output;
    const std::string susu = ulangLabel("Susu", "8995232700427", "02", "");
    EXPECT_EQ(label_->take(susu.size(), kDelivery), susu);
    EXPECT_EQ(cups_->jobs("Label").size(), jobsBefore + 2);
}

// A workbook that unpacks past its budget, or holds a million rows, prints
// nothing and says why.
TEST_F(CommandLineEndToEnd, AHostileWorkbookPrintsNothingAndSaysWhy) {
    std::string rows =
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c></row>";
    for (int row = 2; row <= 1'000'001; ++row) {
        rows += "<row r=\"" + std::to_string(row) + "\"><c><v>4006381333931</v></c></row>";
    }
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {zipBytes(xlsxMembers(
             {{"Produk", "<sheetData>" + std::string(70 << 20, ' ') + "</sheetData>"}})),
         "lembar \"Produk\": bagian \"xl/worksheets/sheet1.xml\" lebih dari 64 MB bila dibuka "
         "(bom ZIP?)"},
        {zipBytes(xlsxMembers({{"Produk", rows + "</sheetData>"}})),
         "lembar \"Produk\": lebih dari 100000 produk"},
    };
    const std::size_t jobsBefore = cups_->jobs("Label").size();
    for (const auto& c : cases) {
        const ProgramResult result = cli({"--print-list", list("bahaya.xlsx", c.bytes)});

        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_EQ(result.output,
                  "kalvor: Daftar produk \"bahaya.xlsx\" tidak dapat dibaca: " + c.reason + ".\n");
    }
    EXPECT_EQ(cups_->jobs("Label").size(), jobsBefore);
}

// One job holds at most 100,000 labels: 100 rows of 999 and one of 100 print
// as one job; one label more and nothing reaches the spooler.
TEST_F(CommandLineEndToEnd, AJobHoldsAtMostAHundredThousandLabels) {
    std::string rows = "kode;jumlah\n";
    for (int i = 0; i < 100; ++i) {
        rows += "4006381333931;999\n";
    }
    const std::size_t before = cups_->jobs("Label").size();

    const ProgramResult beyond =
        cli({"--print-list", list("lebih.csv", rows + "4006381333931;101\n")});

    EXPECT_EQ(beyond.exitCode, 2) << beyond.output;
    EXPECT_EQ(beyond.output,
              "kalvor: Terlalu banyak label untuk satu cetakan: 100001 (maks. 100000). Bagi "
              "daftar produk menjadi beberapa file.\n");
    EXPECT_EQ(cups_->jobs("Label").size(), before);

    const ProgramResult at = cli({"--print-list", list("pas.csv", rows + "4006381333931;100\n")});

    EXPECT_EQ(at.exitCode, 0) << at.output;
    EXPECT_EQ(at.output, "101 produk, 100000 label dicetak pada Label\n");
    const std::string label = ulangLabel("DITIMPA", "4006381333931", "02", "");
    std::string expected;
    expected.reserve(label.size() * 100'000);
    for (int i = 0; i < 100'000; ++i) {
        expected += label;
    }
    EXPECT_TRUE(label_->take(expected.size(), kDelivery) == expected);
    EXPECT_EQ(cups_->jobs("Label").size(), before + 1);
}

TEST_F(CommandLineEndToEnd, ListPrintersGivesTheDefaultFirst) {
    const ProgramResult result = cli({"--list-printers"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output, "Label\nKedua\n");
}

// A scheduler that cannot be reached is not an empty list: listing and
// printing both fail with the spooler's reason, and nothing is reported as
// done.
TEST_F(CommandLineEndToEnd, AListThatCannotBeReadFailsWithItsReason) {
    const std::string file = list("produk.csv", "kode\n4006381333931\n");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"--list-printers"}, {"--print-list", file}}) {
        std::vector<std::string> arguments{"env", "CUPS_SERVER=127.0.0.1:1",
                                           (folder_ / "kalvor-cli").string()};
        arguments.insert(arguments.end(), command.begin(), command.end());

        const ProgramResult result = runProgram(arguments);

        EXPECT_EQ(result.exitCode, 2) << command[0] << ": " << result.output;
        EXPECT_NE(result.output.find("daftar printer tidak dapat dibaca: "), std::string::npos)
            << command[0] << ": " << result.output;
        // In the program's words, not the system's.
        EXPECT_NE(result.output.find("tidak dapat dihubungi: komputer tujuan tidak menjawab"),
                  std::string::npos)
            << command[0] << ": " << result.output;
        EXPECT_EQ(result.output.find("Host"), std::string::npos) << result.output;
    }
}

TEST_F(CommandLineEndToEnd, PrintADefinitionFileOnTheUrutPage) {
    MemoryFields urut = setUp();
    urut.setText(field::edkodeUrut, "998");
    writeFile(folder_ / "urut.str", writeDefinition(urut));

    const ProgramResult result =
        cli({"--print", (folder_ / "urut.str").string(), "--mode", "urut", "--printer", "*"});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string block = hex("1D 68 29 1D 48 32 1D 6B 04");
    const std::string expected = "URUT\r\n" + L + block + "998" + hex("00") + L + "URUT\r\n" + L +
                                 block + "999" + hex("00") + L;
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
}

// --output writes the very bytes a print delivers to the printer, without
// the print service: here none can be reached.
TEST_F(CommandLineEndToEnd, OutputWritesWhatAPrintDeliversWithoutThePrintService) {
    writeFile(folder_ / "urut.str", writeDefinition(setUp()));
    const std::string csv = list(
        "produk.csv", "kode;nama;jumlah;tipe\r\n4006381333931;Kopi;2;\r\n12345670;Teh;1;EAN 8\r\n");
    const struct {
        std::vector<std::string> command;
        std::string said;
    } cases[] = {
        {{"--print-list", csv}, "2 produk, 3 label ditulis ke \""},
        {{"--print", (folder_ / "urut.str").string(), "--mode", "urut"}, "Pekerjaan ditulis ke \""},
    };
    for (const auto& c : cases) {
        const fs::path file = folder_ / "label.prn";
        std::vector<std::string> arguments{"env", "CUPS_SERVER=127.0.0.1:1",
                                           (folder_ / "kalvor-cli").string()};
        arguments.insert(arguments.end(), c.command.begin(), c.command.end());
        arguments.insert(arguments.end(), {"--output", file.string()});
        const std::size_t jobsBefore = cups_->jobs("Label").size();

        const ProgramResult written = runProgram(arguments);

        ASSERT_EQ(written.exitCode, 0) << c.command[0] << ": " << written.output;
        EXPECT_EQ(written.output, c.said + file.string() + "\"\n");
        EXPECT_EQ(cups_->jobs("Label").size(), jobsBefore);
        const std::string bytes = readFile(file);
        ASSERT_FALSE(bytes.empty());
        fs::remove(file);

        const ProgramResult printed = cli(c.command);

        ASSERT_EQ(printed.exitCode, 0) << c.command[0] << ": " << printed.output;
        EXPECT_EQ(label_->take(bytes.size(), kDelivery), bytes) << c.command[0];
    }
}

// What --output cannot do stops before anything is written.
TEST_F(CommandLineEndToEnd, OutputThatCannotBeWrittenWritesNothingAndExitsTwo) {
    const std::string csv = list("produk.csv", "kode\n4006381333931\n");
    const std::string file = (folder_ / "label.prn").string();
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } cases[] = {
        {{"--print-list", csv, "--output", (folder_ / "tidak-ada" / "label.prn").string()},
         "kalvor: Pekerjaan cetak tidak dapat ditulis ke \"" +
             (folder_ / "tidak-ada" / "label.prn").string() + "\": folder \"" +
             (folder_ / "tidak-ada").string() + "\" tidak ada\n"},
        {{"--print-list", csv, "--output", folder_.string()},
         "kalvor: Pekerjaan cetak tidak dapat ditulis ke \""},
        {{"--list-printers", "--output", file}, "kalvor: --output hanya untuk --print"},
        {{"--print-list", csv, "--printer", "Label", "--output", file},
         "kalvor: --output tidak memakai printer"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = cli(c.arguments);

        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_EQ(result.output.rfind(c.said, 0), 0u) << result.output;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_FALSE(fs::exists(folder_ / "tidak-ada"));
        EXPECT_TRUE(fs::is_directory(folder_));
    }
}

TEST_F(CommandLineEndToEnd, UsageErrorsPrintNothingAndExitTwo) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"},
          {"--print-list"},
          {"--mode", "urut"},
          {"--print", (folder_ / "tidak-ada.str").string()},
          {"lepas"}}) {
        const ProgramResult result = cli(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.front() << ": " << result.output;
        EXPECT_NE(result.output.find("kalvor: "), std::string::npos) << result.output;
    }
}

// A file that cannot be reached is named with the reason in the program's
// words: the system's own text never shows.
TEST_F(CommandLineEndToEnd, AFileThatCannotBeReachedIsNamedWithItsReason) {
    fs::create_symlink("loop.str", folder_ / "loop.str");
    fs::create_symlink("loop.csv", folder_ / "loop.csv");
    fs::create_directory(folder_ / "rahasia");
    writeFile(folder_ / "rahasia" / "d.str", writeDefinition(setUp()));
    fs::permissions(folder_ / "rahasia", fs::perms(0700));
    fs::permissions(folder_, fs::perms(0755));
    const std::string definition = (folder_ / "loop.str").string();
    const std::string hidden = (folder_ / "rahasia" / "d.str").string();
    const std::string nobody = findProgram("setpriv");
    struct Run {
        std::vector<std::string> arguments;
        std::string message;
    };
    std::vector<Run> runs{
        {{"--print", definition},
         "kalvor: file definisi \"" + definition +
             "\" tidak dapat dibaca: tautan simbolik melingkar\n"},
        {{"--print-list", (folder_ / "loop.csv").string()},
         "kalvor: Daftar produk \"loop.csv\" tidak dapat dibaca: tautan simbolik melingkar.\n"},
    };
    if (!nobody.empty() && ::geteuid() == 0) {
        // Root ignores file modes: this one runs as nobody.
        runs.push_back(
            {{"--print", hidden},
             "kalvor: file definisi \"" + hidden + "\" tidak dapat dibaca: akses ditolak\n"});
    }
    for (const Run& run : runs) {
        std::vector<std::string> arguments{(folder_ / "kalvor-cli").string()};
        if (run.arguments.back() == hidden) {
            arguments.insert(arguments.begin(),
                             {nobody, "--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());

        const ProgramResult result = runProgram(arguments);

        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_EQ(result.output, run.message);
    }
}

// A definition file prints with what the window's check line would say,
// and what its fields cut, named on standard error as a list's rows are:
// with the line of the file a cut value stands on.
struct PrintWarning {
    std::string name;
    std::vector<std::pair<std::string_view, std::string>> texts;  // field, text
    int paperMm;                                                  // the paper chosen in the window
    int exitCode;
    std::string said;  // the line on standard error; none when empty
    std::vector<std::string> options = {};
};

class PrintWarningEndToEnd : public CommandLineEndToEnd,
                             public ::testing::WithParamInterface<PrintWarning> {};

TEST_P(PrintWarningEndToEnd, IsNamedOnStandardError) {
    const PrintWarning& c = GetParam();
    writeFile(folder_ / "kalvor.ini", "[Kertas]\nLebar=" + std::to_string(c.paperMm) + "\n");
    // Written by hand: a value longer than its field, as another program
    // or an editor may leave it.
    std::string bytes = writeDefinition(setUp());
    for (const auto& [field, text] : c.texts) {
        std::vector<std::string> lines;
        std::istringstream in(bytes);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        lines[static_cast<std::size_t>(definitionLine(field)) - 1] = text + "\r";
        bytes.clear();
        for (const std::string& line : lines) {
            bytes += line + "\n";
        }
    }
    writeFile(folder_ / "d.str", bytes);
    const fs::path job = folder_ / "label.prn";
    std::vector<std::string> arguments{"--print", (folder_ / "d.str").string(), "--output",
                                       job.string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());

    const ProgramResult result = cli(arguments);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    const std::string written = "Pekerjaan ditulis ke \"" + job.string() + "\"\n";
    if (c.exitCode == 0) {
        EXPECT_EQ(result.output, (c.said.empty() ? "" : "kalvor: " + c.said + "\n") + written);
    } else {
        EXPECT_EQ(result.output, "kalvor: " + c.said + "\n");
        EXPECT_FALSE(fs::exists(job));
    }
}

const std::string kKopi = "4006381333931";

INSTANTIATE_TEST_SUITE_P(
    Definitions, PrintWarningEndToEnd,
    ::testing::Values(
        PrintWarning{"Clean", {{field::edkode, kKopi}}, 80, 0, ""},
        PrintWarning{"CodeCutToItsField",
                     {{field::edkode, kKopi + "0"}},
                     80,
                     0,
                     "dicetak dengan peringatan: Kode dipotong: 13 huruf (d.str, baris 3)"},
        PrintWarning{"CutCodeThatNoLongerScans",
                     {{field::edkode, "40063813339325"}},
                     80,
                     2,
                     "tidak dicetak: barcode ini tidak akan terbaca: Digit cek salah: seharusnya "
                     "1; Kode dipotong: 13 huruf (d.str, baris 3)"},
        PrintWarning{"TitleCutToItsField",
                     {{field::edkode, kKopi}, {field::edJudulUlang, std::string(42, 'J')}},
                     80,
                     0,
                     "dicetak dengan peringatan: Judul 1 dipotong: 35 huruf (d.str, baris 7)"},
        PrintWarning{"SecondNoteCutToItsField",
                     {{field::edkode, kKopi}, {field::edCatatanUlang2, std::string(40, 'c')}},
                     80,
                     0,
                     "dicetak dengan peringatan: Catatan 2 dipotong: 35 huruf (d.str, baris 20)"},
        PrintWarning{"TitleLongerThanALine",
                     {{field::edkode, kKopi}, {field::edJudulUlang, std::string(34, 'J')}},
                     58,
                     0,
                     "dicetak dengan peringatan: Judul 1 lebih panjang dari satu baris kertas (34 "
                     "huruf > 32)"},
        PrintWarning{"CutAndLongerThanALine",
                     {{field::edkode, kKopi}, {field::edJudulUlang, std::string(40, 'J')}},
                     58,
                     0,
                     "dicetak dengan peringatan: Judul 1 lebih panjang dari satu baris kertas (35 "
                     "huruf > 32); Judul 1 dipotong: 35 huruf (d.str, baris 7)"},
        PrintWarning{
            "CharacterThePageLacks",
            {{field::edkode, kKopi}, {field::edJudulUlang, "Teh \xE4\xB8\xAD"}},
            80,
            0,
            "dicetak dengan peringatan: Huruf \xE4\xB8\xAD tidak ada di PC437, tercetak sebagai ?",
            {"--codepage", "pc437"}},
        PrintWarning{"EmptyCode",
                     {{field::edkode, ""}},
                     80,
                     0,
                     "dicetak dengan peringatan: Kode kosong: label dicetak tanpa barcode"},
        PrintWarning{"OtherPageCutUnsaid",
                     {{field::edkode, kKopi}, {field::edJudulUrut, std::string(42, 'U')}},
                     80,
                     0,
                     ""}),
    [](const auto& info) { return info.param.name; });

// A number line of a definition file that does not parse is named by the
// field's caption, its text and its place in the file, and nothing is
// printed.
struct NumberLine {
    std::string name;
    std::string mode;
    std::string_view field;
    std::string text;
    std::string message;
};

class NumberLineEndToEnd : public CommandLineEndToEnd,
                           public ::testing::WithParamInterface<NumberLine> {};

TEST_P(NumberLineEndToEnd, IsNamedWithItsPlaceAndNothingPrints) {
    const NumberLine& c = GetParam();
    MemoryFields fields = setUp();
    fields.setText(c.field, c.text);
    writeFile(folder_ / "d.str", writeDefinition(fields));
    const std::size_t before = cups_->jobs("Label").size();

    const ProgramResult result = cli({"--print", (folder_ / "d.str").string(), "--mode", c.mode});

    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output, "kalvor: " + c.message + "\n");
    EXPECT_EQ(cups_->jobs("Label").size(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, NumberLineEndToEnd,
    ::testing::Values(NumberLine{"UlangHeight", "ulang", field::edtinggi, "x",
                                 "Tinggi \"x\" bukan angka (d.str, baris 4)"},
                      NumberLine{"UlangCount", "ulang", field::edjml, "5x",
                                 "Jumlah \"5x\" bukan angka (d.str, baris 5)"},
                      NumberLine{"UlangSpacing", "ulang", field::edSpasi, "-",
                                 "Spasi Baris \"-\" bukan angka (d.str, baris 6)"},
                      NumberLine{"UlangWidth", "ulang", field::edLebar, "2 ",
                                 "Lebar \"2 \" bukan angka (d.str, baris 15)"},
                      NumberLine{"UrutStart", "urut", field::edkodeUrut, "abc",
                                 "Kode \"abc\" bukan angka (d.str, baris 10)"},
                      NumberLine{"UrutHeight", "urut", field::edtinggiUrut, "",
                                 "Tinggi \"\" bukan angka (d.str, baris 11)"},
                      NumberLine{"UrutCount", "urut", field::edjmlUrut, "+",
                                 "Jumlah \"+\" bukan angka (d.str, baris 12)"},
                      NumberLine{"UrutSpacing", "urut", field::edSpasiUrut, "y",
                                 "Spasi Baris \"y\" bukan angka (d.str, baris 13)"},
                      NumberLine{"UrutWidth", "urut", field::edLebarUrut, "7z",
                                 "Lebar \"7z\" bukan angka (d.str, baris 16)"}),
    [](const auto& info) { return info.param.name; });

// A default definition file that cannot be read, or was cut short, would
// leave --print-list the fields' initial values, which print nonsense: it is
// named with the reason, and nothing prints.
struct UnreadableSetUp {
    std::string name;
    std::function<void(const fs::path& file)> make;
    bool asNobody;  // file modes apply to the user
    std::string reason;
};

void PrintTo(const UnreadableSetUp& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableSetUpEndToEnd : public CommandLineEndToEnd,
                                public ::testing::WithParamInterface<UnreadableSetUp> {};

TEST_P(UnreadableSetUpEndToEnd, IsNamedAndNothingPrints) {
    const UnreadableSetUp& c = GetParam();
    const std::string nobody = findProgram("setpriv");
    if (c.asNobody && (nobody.empty() || ::geteuid() != 0)) {
        GTEST_SKIP() << "needs root and setpriv, to act as another user";
    }
    const fs::path file = folder_ / "defcfg.str";
    fs::remove(file);
    c.make(file);
    fs::permissions(folder_, fs::perms(0755));
    const std::string csv = list("produk.csv", "kode;nama\n4006381333931;Kopi\n");
    std::vector<std::string> arguments{(folder_ / "kalvor-cli").string(), "--print-list", csv,
                                       "--output", (folder_ / "label.prn").string()};
    if (c.asNobody) {
        arguments.insert(arguments.begin(),
                         {nobody, "--reuid=65534", "--regid=65534", "--clear-groups"});
    }

    const ProgramResult result = runProgram(arguments);

    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output, "kalvor: file definisi \"" + file.string() +
                                 "\" tidak dapat dibaca: " + c.reason + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "label.prn"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSetUpEndToEnd,
    ::testing::Values(
        UnreadableSetUp{"LinkLoop",
                        [](const fs::path& file) { fs::create_symlink("defcfg.str", file); }, false,
                        "tautan simbolik melingkar"},
        UnreadableSetUp{"LinkToAnEndlessDevice",
                        [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, false,
                        "bukan file biasa"},
        UnreadableSetUp{"Folder", [](const fs::path& file) { fs::create_directory(file); }, false,
                        "ini sebuah folder, bukan file"},
        UnreadableSetUp{
            "CutShort",
            [](const fs::path& file) { writeFile(file, defaultDefinitionBytes().substr(0, 20)); },
            false, "terpotong, 3 dari 25 baris"},
        UnreadableSetUp{"NoPermission",
                        [](const fs::path& file) {
                            writeFile(file, defaultDefinitionBytes());
                            fs::permissions(file, fs::perms(0600));
                        },
                        true, "akses ditolak"}),
    [](const auto& info) { return info.param.name; });

// A number of the set-up that does not parse fails every row alike: one
// message names it with its place, as --print does, instead of a warning
// for each row.
class SetUpNumberEndToEnd : public NumberLineEndToEnd {};

TEST_P(SetUpNumberEndToEnd, IsNamedOnceForAList) {
    const NumberLine& c = GetParam();
    MemoryFields fields = setUp();
    fields.setText(c.field, c.text);
    writeFile(folder_ / "defcfg.str", writeDefinition(fields));
    std::string rows = "kode;nama;jumlah\n";
    for (int i = 0; i < 200; ++i) {
        rows += "4006381333931;Kopi;1\n";
    }

    const ProgramResult result =
        cli({"--print-list", list("produk.csv", rows), "--output", (folder_ / "l.prn").string()});

    std::string message = c.message;
    message.replace(message.find("(d.str"), 6, "(defcfg.str");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output, "kalvor: " + message + "\n");
    EXPECT_FALSE(fs::exists(folder_ / "l.prn"));
}

// The Ulang page's numbers that a row does not bring: a list's rows bring
// their counts.
INSTANTIATE_TEST_SUITE_P(
    Fields, SetUpNumberEndToEnd,
    ::testing::Values(NumberLine{"Height", "ulang", field::edtinggi, "x",
                                 "Tinggi \"x\" bukan angka (d.str, baris 4)"},
                      NumberLine{"Spacing", "ulang", field::edSpasi, "-",
                                 "Spasi Baris \"-\" bukan angka (d.str, baris 6)"},
                      NumberLine{"Width", "ulang", field::edLebar, "2 ",
                                 "Lebar \"2 \" bukan angka (d.str, baris 15)"}),
    [](const auto& info) { return info.param.name; });

// Qt's parser speaks through the program's translation, in both programs:
// its usage, its own options' lines and its errors, the names given as they
// are.
struct ParserCase {
    std::string name;
    std::vector<std::string> arguments;
    int exitCode;
    std::vector<std::string> said;  // each somewhere in the output
};

class ParserEndToEnd : public CommandLineEndToEnd,
                       public ::testing::WithParamInterface<std::tuple<ParserCase, const char*>> {};

TEST_P(ParserEndToEnd, SpeaksIndonesian) {
    const auto& [c, program] = GetParam();

    const ProgramResult result = cli(c.arguments, program);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
    for (const std::string& text : c.said) {
        EXPECT_NE(result.output.find(text), std::string::npos) << text << "\n" << result.output;
    }
    for (const char* english : {"Usage", "Options:", "Arguments:", "Displays", "Unknown", "Missing",
                                "Unexpected", "[options]", "No such", "doesn't"}) {
        EXPECT_EQ(result.output.find(english), std::string::npos) << english << "\n"
                                                                  << result.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parser, ParserEndToEnd,
    ::testing::Combine(
        ::testing::Values(
            ParserCase{"Help",
                       {"--help"},
                       0,
                       {"Pemakaian: ", " [opsi]\n", "\nOpsi:\n",
                        "Menampilkan bantuan tentang opsi baris perintah.",
                        "Menampilkan bantuan beserta opsi khusus Qt.",
                        "Menampilkan informasi versi.", "--print-list <FILE>",
                        "Kode keluar: 0 semua dicetak, 1 ada baris yang dilewati, 2 tidak ada"}},
            ParserCase{"UnknownOption", {"--bogus"}, 2, {"kalvor: Opsi tidak dikenal: 'bogus'.\n"}},
            ParserCase{"UnknownOptions",
                       {"--bogus", "--lain"},
                       2,
                       {"kalvor: Opsi tidak dikenal: bogus, lain.\n"}},
            ParserCase{"MissingValue",
                       {"--print-list"},
                       2,
                       {"kalvor: Nilai tidak ada setelah '--print-list'.\n"}},
            ParserCase{"UnexpectedValue",
                       {"--list-printers=semua"},
                       2,
                       {"kalvor: Nilai tidak diharapkan setelah '--list-printers'.\n"}},
            ParserCase{"MissingFile",
                       {"--print", "tidak-ada.str"},
                       2,
                       {"kalvor: file definisi \"tidak-ada.str\" tidak dapat dibaca: file tidak "
                        "ada\n"}}),
        ::testing::Values("kalvor-cli", "kalvor")),
    [](const auto& info) {
        return std::get<0>(info.param).name +
               (std::string(std::get<1>(info.param)) == "kalvor" ? "Window" : "");
    });

// The manual pages and the README name every option --help lists, and every
// exit code.
TEST_F(CommandLineEndToEnd, TheDocumentsNameEveryOptionAndExitCode) {
    const ProgramResult help = cli({"--help"});
    ASSERT_EQ(help.exitCode, 0) << help.output;
    std::vector<std::string> options;
    std::istringstream lines(help.output);
    for (std::string line; std::getline(lines, line);) {
        for (std::size_t at = line.find("--"); at != std::string::npos;
             at = line.find("--", at + 2)) {
            const std::size_t end = line.find_first_of(" ,=<:.)", at);
            options.push_back(line.substr(at, end - at));
        }
    }
    ASSERT_FALSE(options.empty()) << help.output;
    const fs::path source = KALVOR_SOURCE_DIR;
    for (const fs::path& document :
         {source / "README.md", source / "app/linux/kalvor.1", source / "app/linux/kalvor-cli.1"}) {
        std::string text = readFile(document);
        // groff writes a minus as \-.
        for (std::size_t at = text.find("\\-"); at != std::string::npos;
             at = text.find("\\-", at)) {
            text.erase(at, 1);
        }
        for (const std::string& option : options) {
            EXPECT_NE(text.find(option), std::string::npos) << document << ": " << option;
        }
        const std::string exitStatus =
            document.extension() == ".md" ? "| Exit code |" : ".SH EXIT STATUS";
        const std::size_t codes = text.find(exitStatus);
        ASSERT_NE(codes, std::string::npos) << document;
        for (const char* code : {"0", "1", "2", "3", "4"}) {
            const std::string entry = document.extension() == ".md"
                                          ? std::string("\n| ") + code + " |"
                                          : std::string(".B ") + code + "\n";
            EXPECT_NE(text.find(entry, codes), std::string::npos) << document << ": " << code;
        }
        EXPECT_NE(text.find("kalvor-cli --print-list /srv/kasir/"), std::string::npos) << document;
    }
}

// The label of the set-up below on a TSPL printer, 40 x 30 mm at 203 dpi
// (320 x 240 dots): "Terima kasih" is 12 characters, too wide for font 5
// (384 dots) and fitting font 4 (288); the EAN 13 code goes without its
// check digit, its bars after 11 modules of 2 dots; the blank line is the
// gap's to make. The parts, 32 + 4 + 41 and 20 + 4 + 32 = 133 dots, have 26
// above each and below the last.
std::string tsplKopi40x30() {
    return "SIZE 40 mm,30 mm\r\nGAP 2 mm,0\r\nDIRECTION 1\r\nREFERENCE 0,0\r\nCLS\r\n"
           "TEXT 0,26,\"4\",0,1,1,\"Kopi\"\r\n"
           "BARCODE 22,88,\"EAN13\",41,1,0,2,2,\"400638133393\"\r\n"
           "TEXT 0,179,\"4\",0,1,1,\"Terima kasih\"\r\n"
           "PRINT 1\r\n";
}

PrinterProfile tspl40x30() {
    PrinterProfile profile;
    profile.language = PrinterLanguage::Tspl;
    profile.stock = {StockKind::Gap, 40, 30, 2, 1, 0, 0};
    return profile;
}

// Each printer prints with its own profile, kept in kalvor.ini; the options
// override it for one command, and a printer nobody set up prints exactly
// the ESC/POS of before.
TEST_F(CommandLineEndToEnd, EachPrinterPrintsWithItsProfileAndTheOptionsOverrideIt) {
    const std::string file = list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Kopi;1\r\n");
    const std::string escpos = ulangLabel("Kopi", "4006381333931", "02", "");
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Kedua", tspl40x30());
    const struct {
        std::vector<std::string> options;
        CaptureListener* queue;
        std::string bytes;
    } cases[] = {
        {{"--printer", "Label", "--language", "tspl", "--label", "40x30"},
         label_.get(),
         tsplKopi40x30()},
        {{"--printer", "Label"}, label_.get(), escpos},
        {{"--printer", "Kedua"}, second_.get(), tsplKopi40x30()},
        {{"--printer", "Kedua", "--language", "escpos"}, second_.get(), escpos},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--print-list", file};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());

        const ProgramResult result = cli(arguments);

        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(c.queue->take(c.bytes.size(), kDelivery), c.bytes) << c.options.back();
    }
}

TEST_F(CommandLineEndToEnd, ADefinitionFilePrintsAsTsplWithTheOverrides) {
    MemoryFields ulang = setUp();
    ulang.setText(field::edkode, "4006381333931");
    ulang.setText(field::edJudulUlang, "Kopi");
    ulang.setText(field::edjml, "1");
    writeFile(folder_ / "kopi.str", writeDefinition(ulang));

    const ProgramResult result = cli({"--print", (folder_ / "kopi.str").string(), "--language",
                                      "tspl", "--label", "40x30", "--printer", "Label"});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string expected = tsplKopi40x30();
    EXPECT_EQ(label_->take(expected.size(), kDelivery), expected);
}

// A job written to a file has no printer: the overrides alone make it TSPL.
TEST_F(CommandLineEndToEnd, OutputWritesTheTsplJobTheOverridesAskFor) {
    const std::string file = list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Kopi;1\r\n");
    const fs::path job = folder_ / "label.prn";

    const ProgramResult result = runProgram(
        {"env", "CUPS_SERVER=127.0.0.1:1", (folder_ / "kalvor-cli").string(), "--print-list", file,
         "--language", "tspl", "--label", "40x30", "--output", job.string()});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readFile(job), tsplKopi40x30());
}

// The same list for a ZPL printer: one format, ^PW and ^LL the label's
// 320 x 240 dots, ^MNY for its gap. "Terima kasih" fits 320 dots in font 0's
// 25 x 40 cell (300), sent as ^A0N,40,30; the EAN 13 code without its check
// digit; ^PQ1. The parts, 149 dots, have 22 above each and below the last.
TEST_F(CommandLineEndToEnd, OutputWritesTheZplJobTheOverridesAskFor) {
    const std::string file = list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Kopi;1\r\n");
    const fs::path job = folder_ / "label.zpl";

    const ProgramResult result = runProgram(
        {"env", "CUPS_SERVER=127.0.0.1:1", (folder_ / "kalvor-cli").string(), "--print-list", file,
         "--language", "zpl", "--label", "40x30", "--output", job.string()});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(readFile(job),
              "^XA^CI28^PW320^LL240^LH0,0^MNY\n"
              "^FO0,22^A0N,40,30^FH^FDKopi^FS\n"
              "^FO22,88^BY2^BEN,41,Y,N^FD400638133393^FS\n"
              "^FO0,175^A0N,40,30^FH^FDTerima kasih^FS\n"
              "^PQ1\n^XZ\n");
}

TEST_F(CommandLineEndToEnd, ShowProfileSaysWhatIsKept) {
    PrinterProfile profile = tspl40x30();
    profile.stock = {StockKind::Gap, 33, 15, 2, 3, 2, 0};
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Label", profile);
    const struct {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {
        {{"--show-profile", "Label"},
         "Printer: Label\nProfil: tersimpan\nBahasa: TSPL\nResolusi: 203 dpi\nHalaman kode: UTF-8 "
         "(apa adanya)\n"
         "Kertas: label 33 x 15 mm, jarak 2 mm\nKolom: 3, jarak antarkolom 2 mm\n"
         "Geser ke kanan: 0 mm\nCetak barcode sebagai gambar: tidak\n"
         "Ringkasan: TSPL, 33 x 15 mm, 3 kolom\n"},
        {{"--show-profile", "Kedua"},
         "Printer: Kedua\nProfil: bawaan (belum diatur)\nBahasa: ESC/POS\nResolusi: 203 "
         "dpi\nHalaman kode: UTF-8 (apa adanya)\n"
         "Kertas: kertas bersambung 80 mm\nKe label berikutnya tiap label (GS FF): tidak\n"
         "Potong di akhir (GS V): tidak\nCetak barcode sebagai gambar: tidak\n"
         "Ringkasan: ESC/POS, kertas 80 mm\n"},
        {{"--show-profile", "Label", "--dpi", "300", "--columns", "1"},
         "Printer: Label\nProfil: tersimpan, diubah untuk perintah ini\nBahasa: TSPL\n"
         "Resolusi: 300 dpi\nHalaman kode: UTF-8 (apa adanya)\nKertas: label 33 x 15 mm, jarak 2 "
         "mm\n"
         "Kolom: 1, jarak antarkolom 2 mm\nGeser ke kanan: 0 mm\n"
         "Cetak barcode sebagai gambar: tidak\nRingkasan: TSPL, 33 x 15 mm\n"},
        {{"--show-profile", "Kedua", "--raster"},
         "Printer: Kedua\nProfil: bawaan (belum diatur), diubah untuk perintah ini\n"
         "Bahasa: ESC/POS\nResolusi: 203 dpi\nHalaman kode: UTF-8 (apa adanya)\n"
         "Kertas: kertas bersambung 80 mm\n"
         "Ke label berikutnya tiap label (GS FF): tidak\nPotong di akhir (GS V): tidak\n"
         "Cetak barcode sebagai gambar: ya\nRingkasan: ESC/POS, kertas 80 mm\n"},
        {{"--show-profile", "Label", "--language", "zpl"},
         "Printer: Label\nProfil: tersimpan, diubah untuk perintah ini\nBahasa: ZPL\n"
         "Resolusi: 203 dpi\nHalaman kode: UTF-8 (apa adanya)\n"
         "Kertas: label 33 x 15 mm, jarak 2 mm\n"
         "Kolom: 3, jarak antarkolom 2 mm\nGeser ke kanan: 0 mm\nRingkasan: ZPL, 33 x 15 mm, 3 "
         "kolom\n"},
        // Printer names as --printer takes them: letter case ignored.
        {{"--show-profile", "label"},
         "Printer: Label\nProfil: tersimpan\nBahasa: TSPL\nResolusi: 203 dpi\nHalaman kode: UTF-8 "
         "(apa adanya)\n"
         "Kertas: label 33 x 15 mm, jarak 2 mm\nKolom: 3, jarak antarkolom 2 mm\n"
         "Geser ke kanan: 0 mm\nCetak barcode sebagai gambar: tidak\n"
         "Ringkasan: TSPL, 33 x 15 mm, 3 kolom\n"},
        {{"--show-profile", "KEDUA"},
         "Printer: Kedua\nProfil: bawaan (belum diatur)\nBahasa: ESC/POS\nResolusi: 203 "
         "dpi\nHalaman kode: UTF-8 (apa adanya)\n"
         "Kertas: kertas bersambung 80 mm\nKe label berikutnya tiap label (GS FF): tidak\n"
         "Potong di akhir (GS V): tidak\nCetak barcode sebagai gambar: tidak\n"
         "Ringkasan: ESC/POS, kertas 80 mm\n"},
        // ESC/POS prints one label across: the kept columns do not follow.
        {{"--show-profile", "Label", "--language", "escpos"},
         "Printer: Label\nProfil: tersimpan, diubah untuk perintah ini\nBahasa: ESC/POS\n"
         "Resolusi: 203 dpi\nHalaman kode: UTF-8 (apa adanya)\n"
         "Kertas: label 33 x 15 mm, jarak 2 mm\nGeser ke kanan: 0 mm\n"
         "Ke label berikutnya tiap label (GS FF): tidak\nPotong di akhir (GS V): tidak\n"
         "Cetak barcode sebagai gambar: tidak\nRingkasan: ESC/POS, 33 x 15 mm\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = cli(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(result.output, c.output);
    }
    // The window program given the option says the same.
    EXPECT_EQ(cli(cases[0].arguments, "kalvor").output, cases[0].output);
}

// A name no printer has and no profile is kept for is said not to exist; a
// profile kept for a printer the spooler no longer lists is still shown,
// and that is said.
TEST_F(CommandLineEndToEnd, ShowProfileOfAPrinterThatIsNotThere) {
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Lama", tspl40x30());
    const struct {
        std::string name;
        int exitCode;
        std::string output;
    } cases[] = {
        {"NoSuchPrinter", 2, "kalvor: printer \"NoSuchPrinter\" tidak ada\n"},
        {"lama", 0,
         "kalvor: printer \"lama\" tidak ada di daftar printer; profil tersimpan:\n"
         "Printer: lama\nProfil: tersimpan\nBahasa: TSPL\nResolusi: 203 dpi\n"
         "Halaman kode: UTF-8 (apa adanya)\nKertas: label 40 x 30 mm, jarak 2 mm\n"
         "Kolom: 1, jarak antarkolom 0 mm\nGeser ke kanan: 0 mm\n"
         "Cetak barcode sebagai gambar: tidak\nRingkasan: TSPL, 40 x 30 mm\n"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = cli({"--show-profile", c.name});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        EXPECT_EQ(result.output, c.output);
    }
    // Without a print service a kept profile is still shown; of any other
    // name nothing can be said but why.
    const auto unreachable = [this](const std::string& name) {
        return runProgram({"env", "CUPS_SERVER=127.0.0.1:1", (folder_ / "kalvor-cli").string(),
                           "--show-profile", name});
    };
    const ProgramResult kept = unreachable("Lama");
    EXPECT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_EQ(kept.output.rfind("kalvor: daftar printer tidak dapat dibaca: ", 0), 0u)
        << kept.output;
    EXPECT_NE(kept.output.find("; profil tersimpan:\nPrinter: Lama\nProfil: tersimpan\n"),
              std::string::npos)
        << kept.output;
    const ProgramResult other = unreachable("Label");
    EXPECT_EQ(other.exitCode, 2) << other.output;
    EXPECT_EQ(other.output.rfind("kalvor: daftar printer tidak dapat dibaca: ", 0), 0u)
        << other.output;
    EXPECT_EQ(other.output.find("Printer:"), std::string::npos) << other.output;
}

// An ESC/POS printer prints one label across: columns asked of it, by its
// profile's language or by --language, are refused and nothing is written.
TEST_F(CommandLineEndToEnd, ColumnsAreRefusedForEscPos) {
    PrinterProfile escposLabels;
    escposLabels.stock = {StockKind::Gap, 40, 30, 2, 1, 0, 0};
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Kedua", escposLabels);
    const std::string file = list("produk.csv", "kode\n4006381333931\n");
    const fs::path job = folder_ / "label.prn";
    const std::string refused =
        ": printer ESC/POS mencetak satu label sejajar; kolom hanya untuk "
        "printer TSPL dan ZPL\n";
    const struct {
        std::vector<std::string> arguments;
        std::string output;
    } cases[] = {
        {{"--print-list", file, "--label", "40x30", "--columns", "3", "--output", job.string()},
         "kalvor: --columns 3" + refused},
        {{"--print-list", file, "--language", "escpos", "--label", "33x15", "--columns", "2",
          "--output", job.string()},
         "kalvor: --columns 2" + refused},
        {{"--print-list", file, "--printer", "Kedua", "--columns", "4"},
         "kalvor: --columns 4" + refused},
        {{"--show-profile", "Kedua", "--columns", "3"}, "kalvor: --columns 3" + refused},
    };
    const std::size_t before = cups_->jobs("Kedua").size();
    for (const auto& c : cases) {
        const ProgramResult result = cli(c.arguments);

        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_EQ(result.output, c.output);
        EXPECT_FALSE(fs::exists(job));
    }
    EXPECT_EQ(cups_->jobs("Kedua").size(), before);
    const ProgramResult tspl = cli({"--print-list", file, "--language", "tspl", "--label", "33x15",
                                    "--columns", "3", "--output", job.string()});
    EXPECT_EQ(tspl.exitCode, 0) << tspl.output;
}

// The first picture of a job, as zbarimg, a reader of its own, reads it.
std::string scannedPicture(const fs::path& folder, const std::string& job, bool tspl) {
    const std::vector<SentPicture> pictures = tspl ? tsplBitmaps(job) : escposBands(job);
    if (pictures.empty()) {
        return "(no picture)";
    }
    const SentPicture picture = tspl ? pictures.front() : stackedBands(pictures);
    writeFile(folder / "label.pbm", pbm(picture));
    // The output holds the program's complaints too (no system bus here):
    // the code is its last line.
    const std::string output =
        runProgram({"zbarimg", "--quiet", "--raw", (folder / "label.pbm").string()}).output;
    const std::size_t last = output.rfind('\n', output.size() >= 2 ? output.size() - 2 : 0);
    return last == std::string::npos ? output : output.substr(last + 1);
}

// --raster sends each label as a picture for one command, whatever the
// profile says; the first label is the product's, its code scanning back.
TEST_F(CommandLineEndToEnd, RasterSendsTheLabelsAsPictures) {
    const std::string file = list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Kopi;2\r\n");
    const fs::path job = folder_ / "label.prn";
    const struct {
        std::vector<std::string> options;
        bool tspl;
        std::string starts;
    } cases[] = {
        {{}, false, hex("1D 76 30 00 48 00")},
        {{"--language", "tspl", "--label", "40x30"}, true, "SIZE 40 mm,30 mm\r\n"},
        {{"--language", "escpos", "--dpi", "300"}, false, hex("1D 76 30 00")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--print-list", file, "--raster", "--output",
                                           job.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());

        const ProgramResult result = cli(arguments);

        ASSERT_EQ(result.exitCode, 0) << result.output;
        const std::string bytes = readFile(job);
        EXPECT_EQ(bytes.substr(0, c.starts.size()), c.starts);
        EXPECT_EQ(scannedPicture(folder_, bytes, c.tspl), "4006381333931\n");
    }
    // The same list without the option is the printer's text commands.
    ASSERT_EQ(cli({"--print-list", file, "--output", job.string()}).exitCode, 0);
    EXPECT_EQ(readFile(job).find(hex("1D 76 30")), std::string::npos);
}

// A profile kept with the picture form prints pictures on its printer, and
// a definition file's labels do too.
TEST_F(CommandLineEndToEnd, AProfileKeptAsPicturesPrintsPictures) {
    PrinterProfile profile = tspl40x30();
    profile.pictureForm = true;
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Kedua", profile);
    MemoryFields ulang = setUp();
    ulang.setText(field::edkode, "4006381333931");
    ulang.setText(field::edjml, "3");
    writeFile(folder_ / "kopi.str", writeDefinition(ulang));

    const ProgramResult result =
        cli({"--print", (folder_ / "kopi.str").string(), "--printer", "Kedua"});

    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string head =
        "SIZE 40 mm,30 mm\r\nGAP 2 mm,0\r\nDIRECTION 1\r\n"
        "REFERENCE 0,0\r\nCLS\r\nBITMAP 0,0,40,";
    // The whole job: the listener hands it over when the spooler closes.
    const std::string job = second_->take(std::size_t{1} << 24, kDelivery);
    EXPECT_EQ(job.substr(0, head.size()), head);
    EXPECT_EQ(scannedPicture(folder_, job, true), "4006381333931\n");
    EXPECT_EQ(job.substr(job.size() - 9), "PRINT 3\r\n");
}

TEST_F(CommandLineEndToEnd, RasterIsForPrintingOnly) {
    const ProgramResult result = cli({"--list-printers", "--raster"});
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("--raster hanya untuk --print"), std::string::npos)
        << result.output;
}

// A profile kept as pictures, printed for one command on a ZPL printer,
// which draws none: its text goes in the code page, and a character the
// page lacks is named, as for any ZPL job.
TEST_F(CommandLineEndToEnd, AKeptPictureChoiceStaysWithItsLanguage) {
    PrinterProfile profile = tspl40x30();
    profile.pictureForm = true;
    PrinterProfileSetting(folder_ / "kalvor.ini").save("Kedua", profile);
    const std::string file =
        list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Teh \xE4\xB8\xAD;1\r\n");

    const ProgramResult result = cli(
        {"--print-list", file, "--printer", "Kedua", "--language", "zpl", "--codepage", "cp1252"});

    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Huruf \xE4\xB8\xAD tidak ada di Windows-1252"), std::string::npos)
        << result.output;
    const std::string job = second_->take(std::size_t{1} << 20, kDelivery);
    EXPECT_NE(job.find("^CI27"), std::string::npos) << job;
    EXPECT_NE(job.find("^FDTeh ?^FS"), std::string::npos) << job;
}

// A receipt printer set to PC858 by the command: the job selects the page
// first and the product's name arrives in its bytes.
TEST_F(CommandLineEndToEnd, CodePageConvertsTheNamesAndSelectsThePage) {
    const std::string file =
        list("produk.csv", "kode;nama;jumlah\r\n4006381333931;Caf\xC3\xA9 \xE2\x82\xAC;1\r\n");
    const fs::path job = folder_ / "label.prn";

    const ProgramResult result =
        runProgram({"env", "CUPS_SERVER=127.0.0.1:1", (folder_ / "kalvor-cli").string(),
                    "--print-list", file, "--codepage", "pc858", "--output", job.string()});

    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string bytes = readFile(job);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x1Bt\x13"));
    EXPECT_NE(bytes.find("Caf\x82 \xD5"), std::string::npos);
    EXPECT_EQ(bytes.find("\xC3\xA9"), std::string::npos);
}

// A value an override cannot take prints nothing and exits 2, as the other
// option errors do.
TEST_F(CommandLineEndToEnd, BadOverrideValuesPrintNothingAndExitTwo) {
    const std::string file = list("produk.csv", "kode\n4006381333931\n");
    const struct {
        std::vector<std::string> options;
        std::string said;
    } cases[] = {
        {{"--language", "epl"}, "kalvor: --language harus escpos, tspl atau zpl, bukan \"epl\"\n"},
        {{"--label", "40"},
         "kalvor: --label: ukuran label \"40\" tidak terbaca; tulis lebar x tinggi dalam mm, "
         "mis. 40x30\n"},
        {{"--label", "40x30", "--gap", "dua"},
         "kalvor: --gap harus jarak dalam mm, mis. 2, bukan \"dua\"\n"},
        {{"--gap", "2"}, "kalvor: --gap dan --columns perlu ukuran label: tambahkan --label LxT\n"},
        {{"--label", "40x30", "--columns", "5"},
         "kalvor: --columns harus 1 sampai 4, bukan \"5\"\n"},
        {{"--dpi", "600"}, "kalvor: --dpi harus 203 atau 300, bukan \"600\"\n"},
        {{"--codepage", "latin9"},
         "kalvor: --codepage harus utf8, pc437, pc858 atau cp1252, bukan \"latin9\"\n"},
        {{"--language", "tspl", "--codepage", "pc858"},
         "kalvor: printer TSPL tidak punya halaman kode PC858\n"},
    };
    const std::size_t before = cups_->jobs("Label").size();
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"--print-list", file};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());

        const ProgramResult result = cli(arguments);

        EXPECT_EQ(result.exitCode, 2) << result.output;
        EXPECT_EQ(result.output, c.said);
    }
    const ProgramResult listing = cli({"--list-printers", "--dpi", "300"});
    EXPECT_EQ(listing.exitCode, 2) << listing.output;
    EXPECT_EQ(cups_->jobs("Label").size(), before);
}

// On a TSPL printer a wrong check digit is replaced by the printer: nobody
// can be asked, so the command line prints nothing and says which number
// would have printed.
TEST_F(CommandLineEndToEnd, AReplacedCheckDigitIsRefusedAndNamed) {
    MemoryFields ulang = setUp();
    ulang.setText(field::edkode, "4006381333930");
    writeFile(folder_ / "salah.str", writeDefinition(ulang));

    const ProgramResult result =
        cli({"--print", (folder_ / "salah.str").string(), "--language", "tspl", "--label", "40x30",
             "--output", (folder_ / "label.prn").string()});

    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_EQ(result.output,
              "kalvor: tidak dicetak: Digit cek salah: seharusnya 1, dicetak 4006381333931\n");
    EXPECT_FALSE(fs::exists(folder_ / "label.prn"));
}

TEST_F(CommandLineEndToEnd, HelpAndVersionExitZero) {
    const ProgramResult help = cli({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.output;
    EXPECT_NE(help.output.find("--print-list <FILE>"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--sheet <NAMA>"), std::string::npos) << help.output;
    const ProgramResult version = cli({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.output;
    EXPECT_NE(version.output.find("Kalvor Produk"), std::string::npos) << version.output;
}

}  // namespace
}  // namespace kalvor::testing
