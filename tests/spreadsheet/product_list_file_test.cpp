// Product lists read from workbooks as a spreadsheet program saves them:
// each case a small workbook written here, member by member, and the cells
// the list must hold as the spreadsheet shows them.
#include "spreadsheet/product_list_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "workbook_files.h"

namespace kalvor::testing {
namespace {

// An .xlsx whose workbook member declares entities.
std::string xlsxWithDtd() {
    ZipMembers members = xlsxMembers({{"Produk", "<sheetData/>"}});
    for (auto& [name, bytes] : members) {
        if (name == "xl/workbook.xml") {
            bytes.insert(bytes.find('\n') + 1, "<!DOCTYPE workbook [<!ENTITY a \"aaaaaaaaaa\">]>");
        }
    }
    return zipBytes(members);
}

// A file of the test's own, removed afterwards; named by the process, as
// ctest runs each case in a process of its own, side by side.
class ListFile {
  public:
    ListFile(const std::string& name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("kalvor-sheet-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) +
                 "-" + name)) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~ListFile() { std::filesystem::remove(path_); }
    const std::filesystem::path& path() const { return path_; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

struct Line {
    int line;
    std::vector<std::string> cells;
};

struct CellsCase {
    std::string name;
    std::function<std::string()> bytes;
    std::vector<std::string> headings;
    std::vector<Line> lines;
};

void PrintTo(const CellsCase& c, std::ostream* out) {
    *out << c.name;
}

std::string xlsx(const std::string& sheetXml, const std::vector<std::string>& strings = {},
                 const std::string& styles = "") {
    return zipBytes(xlsxMembers({{"Produk", sheetXml}}, strings, styles));
}

std::string ods(const std::string& rows, const std::string& styles = "") {
    return zipBytes(
        odsMembers("<table:table table:name=\"Produk\">" + rows + "</table:table>", styles));
}

// The heading row: Kode, Nama as inline strings.
const std::string kHeadingRow =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c></row>";

// A code cell and a name in row 2.
std::string codeRow(const std::string& codeCell) {
    return "<row r=\"2\">" + codeCell +
           "<c r=\"B2\" t=\"inlineStr\"><is><t>Kopi</t></is></c></row>";
}

// Number formats: 164 writes seven digits, 165 groups thousands, 14 is a date.
const std::string kStyles =
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0000000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"&quot;Rp&quot;#,##0\"/></numFmts>"
    "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\"/><xf numFmtId=\"14\"/></cellXfs>";

const std::string kOdsHeading =
    "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>Kode</text:p>"
    "</table:table-cell><table:table-cell office:value-type=\"string\"><text:p>Nama</text:p>"
    "</table:table-cell></table:table-row>";

// Seven digits, as LibreOffice writes a "0000000" format.
const std::string kOdsStyles =
    "<number:number-style style:name=\"N1\"><number:number number:decimal-places=\"0\" "
    "number:min-integer-digits=\"7\"/></number:number-style>"
    "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>";

std::vector<CellsCase> cellsCases() {
    return {
        // 1: an EAN stored as a number
        {"XlsxNumberIsTheWholeCode",
         [] {
             return xlsx("<sheetData>" + kHeadingRow +
                         codeRow("<c r=\"A2\"><v>8995232700427</v></c>") + "</sheetData>");
         },
         {"Kode", "Nama"},
         {{2, {"8995232700427", "Kopi"}}}},
        // 2: as some programs write a whole number
        {"XlsxNumberWithPointZero",
         [] {
             return xlsx("<sheetData>" + kHeadingRow +
                         codeRow("<c r=\"A2\" t=\"n\"><v>8995232700427.0</v></c>") +
                         "</sheetData>");
         },
         {"Kode", "Nama"},
         {{2, {"8995232700427", "Kopi"}}}},
        // 3
        {"XlsxScientificNotation",
         [] {
             return xlsx("<sheetData>" + kHeadingRow +
                         codeRow("<c r=\"A2\"><v>8.995232700427E+12</v></c>") + "</sheetData>");
         },
         {"Kode", "Nama"},
         {{2, {"8995232700427", "Kopi"}}}},
        // 4: a code shown with its leading zeros by the cell's number format
        {"XlsxLeadingZerosOfTheFormat",
         [] {
             return xlsx("<sheetData>" + kHeadingRow +
                             codeRow("<c r=\"A2\" s=\"1\"><v>12345</v></c>") + "</sheetData>",
                         {}, kStyles);
         },
         {"Kode", "Nama"},
         {{2, {"0012345", "Kopi"}}}},
        // 5: a price without its currency and grouping; a date as shown
        {"XlsxPriceAndDate",
         [] {
             return xlsx(
                 "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Harga</t></is></c><c "
                 "r=\"B1\" t=\"inlineStr\"><is><t>Tanggal</t></is></c></row>"
                 "<row r=\"2\"><c r=\"A2\" s=\"2\"><v>12500</v></c><c r=\"B2\" "
                 "s=\"3\"><v>45292</v></c></row></sheetData>",
                 {}, kStyles);
         },
         {"Harga", "Tanggal"},
         {{2, {"12500", "01/01/2024"}}}},
        // 6: shared strings, one of rich text runs with a phonetic reading
        {"XlsxSharedStringsAndRichText",
         [] {
             return xlsx(
                 "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
                 "t=\"s\"><v>1</v></c></row>"
                 "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" "
                 "t=\"s\"><v>3</v></c></row></sheetData>",
                 {"<t>Kode</t>", "<t>Nama</t>", "<t>0012345</t>",
                  "<r><t xml:space=\"preserve\">Kopi "
                  "</t></r><r><rPr><b/></rPr><t>Bubuk</t></r><rPh sb=\"0\" "
                  "eb=\"1\"><t>KOPI</t></rPh>"});
         },
         {"Kode", "Nama"},
         {{2, {"0012345", "Kopi Bubuk"}}}},
        // 7: formulas give their cached values
        {"XlsxFormulasCachedValues",
         [] {
             return xlsx("<sheetData>" + kHeadingRow +
                         "<row r=\"2\"><c r=\"A2\"><f>C2*1</f><v>4006381333931</v></c><c r=\"B2\" "
                         "t=\"str\"><f>D2&amp;\"\"</f><v>Teh</v></c></row></sheetData>");
         },
         {"Kode", "Nama"},
         {{2, {"4006381333931", "Teh"}}}},
        // 8: the table starts at C3; an empty row and an empty column inside it
        {"XlsxEmptyRowsAndColumnsLeftOut",
         [] {
             return xlsx(
                 "<sheetData><row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>Kode</t></is></c><c "
                 "r=\"E3\" t=\"inlineStr\"><is><t>Nama</t></is></c></row>"
                 "<row r=\"4\"><c r=\"C4\" t=\"inlineStr\"><is><t> </t></is></c></row><row "
                 "r=\"5\"/>"
                 "<row r=\"6\"><c r=\"C6\"><v>96385074</v></c><c r=\"E6\" "
                 "t=\"inlineStr\"><is><t>Gula</t></is></c></row></sheetData>");
         },
         {"Kode", "Nama"},
         {{6, {"96385074", "Gula"}}}},
        // 9: a title merged across the table, then headings of two lines:
        // Kode and Nama merged down, Harga merged across Jual and Beli
        {"XlsxMergedTitleAndHeadings",
         [] {
             return xlsx(inlineRows({{"Daftar Harga Toko Makmur"},
                                     {"Kode", "Nama", "Harga", ""},
                                     {"", "", "Jual", "Beli"},
                                     {"96385074", "Gula", "14000", "12000"}}) +
                         "<mergeCells count=\"4\"><mergeCell ref=\"A1:D1\"/><mergeCell "
                         "ref=\"A2:A3\"/><mergeCell ref=\"B2:B3\"/><mergeCell "
                         "ref=\"C2:D2\"/></mergeCells>");
         },
         {"Kode", "Nama", "Harga Jual", "Harga Beli"},
         {{4, {"96385074", "Gula", "14000", "12000"}}}},
        // 10: an .ods float keeps its value's digits, not the text shown
        // in a narrow column
        {"OdsNumberIsTheWholeCode",
         [] {
             return ods(
                 kOdsHeading +
                 "<table:table-row><table:table-cell office:value-type=\"float\" "
                 "office:value=\"8995232700427\"><text:p>8,99523E+12</text:p></table:table-cell>"
                 "<table:table-cell "
                 "office:value-type=\"string\"><text:p>Kopi</text:p></table:table-cell></"
                 "table:table-row>");
         },
         {"Kode", "Nama"},
         {{2, {"8995232700427", "Kopi"}}}},
        // 11
        {"OdsLeadingZerosOfTheStyle",
         [] {
             return ods(
                 kOdsHeading +
                     "<table:table-row><table:table-cell table:style-name=\"ce1\" "
                     "office:value-type=\"float\" "
                     "office:value=\"12345\"><text:p>0012345</text:p></table:table-cell>"
                     "<table:table-cell><text:p>Kopi</text:p></table:table-cell></table:table-row>",
                 kOdsStyles);
         },
         {"Kode", "Nama"},
         {{2, {"0012345", "Kopi"}}}},
        // 12: a column's default style gives the zeros too
        {"OdsLeadingZerosOfTheColumnStyle",
         [] {
             return ods(
                 "<table:table-column "
                 "table:default-cell-style-name=\"ce1\"/><table:table-column/>" +
                     kOdsHeading +
                     "<table:table-row><table:table-cell office:value-type=\"float\" "
                     "office:value=\"42\"><text:p>0000042</text:p></table:table-cell>"
                     "<table:table-cell><text:p>Teh</text:p></table:table-cell></table:table-row>",
                 kOdsStyles);
         },
         {"Kode", "Nama"},
         {{2, {"0000042", "Teh"}}}},
        // 13: a row written once for three, a cell for two columns, and the
        // sheet's endless empty rows and columns as LibreOffice writes them
        {"OdsRepeatedRowsAndColumns",
         [] {
             return ods(
                 "<table:table-row><table:table-cell><text:p>Kode</text:p></"
                 "table:table-cell><table:table-cell "
                 "table:number-columns-repeated=\"2\"><text:p>Nama</text:p></"
                 "table:table-cell><table:table-cell "
                 "table:number-columns-repeated=\"16381\"/></table:table-row>"
                 "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
                 "office:value-type=\"float\" "
                 "office:value=\"96385074\"><text:p>96385074</text:p></"
                 "table:table-cell><table:table-cell "
                 "table:number-columns-repeated=\"2\"><text:p>Gula</text:p></"
                 "table:table-cell><table:table-cell "
                 "table:number-columns-repeated=\"16381\"/></table:table-row>"
                 "<table:table-row table:number-rows-repeated=\"1048572\"><table:table-cell "
                 "table:number-columns-repeated=\"16384\"/></table:table-row>");
         },
         {"Kode", "Nama", "Nama"},
         {{2, {"96385074", "Gula", "Gula"}},
          {3, {"96385074", "Gula", "Gula"}},
          {4, {"96385074", "Gula", "Gula"}}}},
        // 14: a heading merged across two columns over two headings below
        {"OdsMergedHeadings",
         [] {
             return ods(
                 "<table:table-row><table:table-cell "
                 "table:number-rows-spanned=\"2\"><text:p>Kode</text:p></"
                 "table:table-cell><table:table-cell "
                 "table:number-columns-spanned=\"2\"><text:p>Harga</text:p></"
                 "table:table-cell><table:covered-table-cell/></table:table-row>"
                 "<table:table-row><table:covered-table-cell/><table:table-cell><text:p>Jual</"
                 "text:p></table:table-cell><table:table-cell><text:p>Beli</text:p></"
                 "table:table-cell></table:table-row>"
                 "<table:table-row><table:table-cell office:value-type=\"float\" "
                 "office:value=\"96385074\"><text:p>96385074</text:p></"
                 "table:table-cell><table:table-cell><text:p>14000</text:p></"
                 "table:table-cell><table:table-cell><text:p>12000</text:p></table:table-cell></"
                 "table:table-row>");
         },
         {"Kode", "Harga Jual", "Harga Beli"},
         {{3, {"96385074", "14000", "12000"}}}},
        // 15: spaces, runs and lines of a text; a note is not the cell's text
        {"OdsTextAsShown",
         [] {
             return ods(
                 kOdsHeading +
                 "<table:table-row><table:table-cell "
                 "office:value-type=\"string\"><text:p>AB<text:s "
                 "text:c=\"2\"/>12</text:p></table:table-cell>"
                 "<table:table-cell "
                 "office:value-type=\"string\"><office:annotation><text:p>catatan</text:p></"
                 "office:annotation><text:p>Kopi <text:span>Bubuk</text:span></text:p><text:p>165 "
                 "g</text:p></table:table-cell></table:table-row>");
         },
         {"Kode", "Nama"},
         {{2, {"AB  12", "Kopi Bubuk\n165 g"}}}},
    };
}

class CellsTest : public ::testing::TestWithParam<CellsCase> {};

TEST_P(CellsTest, ReadsTheCellsAsTheSpreadsheetShowsThem) {
    const CellsCase& c = GetParam();
    const ListFile file("produk.xlsx", c.bytes());
    const ProductListFile opened(file.path());
    ASSERT_EQ(opened.sheets(), std::vector<std::string>{"Produk"});
    const ProductList list = opened.list(0);
    EXPECT_EQ(list.headings, c.headings);
    ASSERT_EQ(list.records.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        EXPECT_EQ(list.records[i].line, c.lines[i].line) << i;
        EXPECT_EQ(list.records[i].cells, c.lines[i].cells) << i;
        EXPECT_EQ(list.records[i].problem, "") << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, CellsTest, ::testing::ValuesIn(cellsCases()),
                         [](const auto& info) { return info.param.name; });

// Hostile and broken files: each refused with the file's name and the
// reason, in bounded memory and time.
struct RefusedCase {
    std::string name;
    std::function<std::string()> bytes;
    std::string reason;  // what follows "Daftar produk "FILE" tidak dapat dibaca: "
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

std::string validXlsx() {
    return xlsx(inlineRows({{"Kode", "Nama"}, {"96385074", "Gula"}}));
}

// A sheet of `rows` rows, each a code in column A.
std::string manyRows(int rows) {
    std::string xml =
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c></row>";
    for (int row = 2; row <= rows + 1; ++row) {
        const std::string line = std::to_string(row);
        xml += "<row r=\"" + line + "\"><c r=\"A" + line + "\"><v>" + line + "</v></c></row>";
    }
    return xml + "</sheetData>";
}

// The signature of an Office compound file, and a directory entry's name in
// UTF-16 as an encrypted workbook's holds it.
std::string compoundFile(bool encrypted) {
    std::string bytes = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0');
    if (encrypted) {
        for (const char c : std::string("EncryptedPackage")) {
            bytes += c;
            bytes += '\0';
        }
    }
    return bytes + std::string(512, '\0');
}

std::vector<RefusedCase> refusedCases() {
    return {
        // 1: a sheet that unpacks to 80 MB: stopped at the budget
        {"ZipBomb",
         [] {
             return zipBytes(xlsxMembers(
                 {{"Produk", "<sheetData>" + std::string(80 << 20, ' ') + "</sheetData>"}}));
         },
         "lembar \"Produk\": bagian \"xl/worksheets/sheet1.xml\" lebih dari 64 MB bila dibuka (bom "
         "ZIP?)"},
        // 2: more products than one list holds
        {"MillionRowsXlsx", [] { return xlsx(manyRows(1'000'000)); },
         "lembar \"Produk\": lebih dari 100000 produk"},
        // 3: a row repeated a million times
        {"MillionRowsOds",
         [] {
             return ods(kOdsHeading +
                        "<table:table-row "
                        "table:number-rows-repeated=\"1000000\"><table:table-cell><text:p>96385074<"
                        "/text:p></table:table-cell></table:table-row>");
         },
         "lembar \"Produk\": lebih dari 100000 produk"},
        // 4: members encrypted inside the ZIP archive
        {"EncryptedZipMembers",
         [] {
             return zipBytes(xlsxMembers({{"Produk", inlineRows({{"Kode"}, {"96385074"}})}}),
                             "rahasia");
         },
         "file dilindungi kata sandi; simpan tanpa kata sandi lalu coba lagi"},
        // 5: an .xlsx saved with a password is an encrypted compound file
        {"PasswordProtectedXlsx", [] { return compoundFile(true); },
         "file dilindungi kata sandi; simpan tanpa kata sandi lalu coba lagi"},
        // 6: an .ods saved with a password says so in its manifest
        {"PasswordProtectedOds",
         [] {
             ZipMembers members = odsMembers("<table:table table:name=\"Produk\"/>");
             members[1].second =
                 "<manifest:manifest "
                 "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:"
                 "file-entry manifest:full-path=\"content.xml\"><manifest:encryption-data "
                 "manifest:checksum=\"x\"/></manifest:file-entry></manifest:manifest>";
             return zipBytes(members);
         },
         "file dilindungi kata sandi; simpan tanpa kata sandi lalu coba lagi"},
        // 7
        {"ExcelNinetySevenFile", [] { return compoundFile(false); },
         "file Excel 97-2003 (.xls); simpan sebagai .xlsx atau CSV"},
        // 8: the archive cut in half
        {"TruncatedArchive",
         [] {
             const std::string bytes = validXlsx();
             return bytes.substr(0, bytes.size() / 2);
         },
         "arsip ZIP rusak atau terpotong"},
        // 9: a member's compressed bytes overwritten
        {"CorruptMember",
         [] {
             ZipMembers members = xlsxMembers(
                 {{"Produk", inlineRows({{"Kode"}, {"96385074"}}) + std::string(4000, ' ')}});
             std::string bytes = zipBytes(members);
             const std::size_t sheet = bytes.find("xl/worksheets/sheet1.xml") + 40;
             for (std::size_t i = sheet; i < sheet + 24; ++i) {
                 bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
             }
             return bytes;
         },
         "lembar \"Produk\": bagian \"xl/worksheets/sheet1.xml\" rusak (arsip ZIP rusak)"},
        // 10
        {"MalformedSheetXml",
         [] {
             return xlsx(
                 "<sheetData><row r=\"1\"><c r=\"A1\" "
                 "t=\"inlineStr\"><is><t>Kode</t></is></row></sheetData>");
         },
         "lembar \"Produk\": bagian \"xl/worksheets/sheet1.xml\" bukan XML yang utuh (baris 2)"},
        // 11: entities declared in a document type are never expanded
        {"DocumentTypeDeclaration", xlsxWithDtd,
         "bagian \"xl/workbook.xml\" bukan XML yang utuh (baris 2)"},
        // 12: a word processor's document is no workbook
        {"OtherZipArchive",
         [] {
             return zipBytes({{"[Content_Types].xml",
                               "<Types><Override "
                               "ContentType=\"application/"
                               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+"
                               "xml\"/></Types>"},
                              {"word/document.xml", "<w/>"}});
         },
         "arsip ZIP ini bukan buku kerja .xlsx atau .ods"},
        // 13
        {"OpenDocumentText",
         [] {
             return zipBytes({{"mimetype", "application/vnd.oasis.opendocument.text"},
                              {"content.xml", "<x/>"}});
         },
         "dokumen OpenDocument ini bukan lembar kerja (.ods)"},
    };
}

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, IsRefusedNamingTheFileAndTheReason) {
    const RefusedCase& c = GetParam();
    const ListFile file("harga.xlsx", c.bytes());
    const std::string expected = "Daftar produk \"" + file.path().filename().string() +
                                 "\" tidak dapat dibaca: " + c.reason + ".";
    try {
        const ProductListFile opened(file.path());
        opened.firstList();
        FAIL() << "read";
    } catch (const ProductListError& e) {
        EXPECT_EQ(e.what(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, RefusedTest, ::testing::ValuesIn(refusedCases()),
                         [](const auto& info) { return info.param.name; });

std::string threeSheets() {
    return zipBytes(xlsxMembers({{"Catatan", inlineRows({{"Tanggal", "Isi"}, {"1 Mei", "stok"}})},
                                 {"Produk", inlineRows({{"Kode", "Nama"}, {"96385074", "Gula"}})},
                                 {"Lama", inlineRows({{"Barcode"}, {"4006381333931"}})}}));
}

TEST(SheetsTest, TheFirstSheetWithACodeHeadingIsTheDefault) {
    const ListFile file("toko.xlsx", threeSheets());
    const ProductListFile opened(file.path());
    EXPECT_EQ(opened.sheets(), (std::vector<std::string>{"Catatan", "Produk", "Lama"}));
    const auto [index, list] = opened.firstList();
    EXPECT_EQ(index, 1u);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].code, "96385074");
    EXPECT_EQ(opened.list(2).rows.at(0).code, "4006381333931");
    EXPECT_EQ(opened.list(0).problems.size(), 1u);
}

TEST(SheetsTest, ASheetIsNamedIgnoringLetterCaseAndAnUnknownOneListsTheSheets) {
    const ListFile file("toko.xlsx", threeSheets());
    const ProductListFile opened(file.path());
    EXPECT_EQ(opened.sheetNamed("LAMA"), 2u);
    EXPECT_EQ(opened.sheetNamed("Produk"), 1u);
    try {
        opened.sheetNamed("Harga");
        FAIL() << "found";
    } catch (const ProductListError& e) {
        EXPECT_EQ(e.what(), "Daftar produk \"" + file.path().filename().string() +
                                "\" tidak memiliki lembar \"Harga\"; lembarnya: \"Catatan\", "
                                "\"Produk\", \"Lama\".");
    }
}

TEST(SheetsTest, ASheetThatCannotBeReadIsPassedOverForTheDefault) {
    const ListFile file("toko.xlsx",
                        zipBytes(xlsxMembers({{"Rusak", "<sheetData><row>"},
                                              {"Produk", inlineRows({{"Kode"}, {"96385074"}})}})));
    const ProductListFile opened(file.path());
    EXPECT_EQ(opened.firstList().first, 1u);
    EXPECT_THROW(opened.list(0), ProductListError);
}

TEST(SheetsTest, OdsTablesAreSheets) {
    const ListFile file(
        "toko.ods",
        zipBytes(odsMembers("<table:table table:name=\"Catatan\">"
                            "<table:table-row><table:table-cell><text:p>Isi</text:p></"
                            "table:table-cell></table:table-row></table:table>"
                            "<table:table table:name=\"Produk\">" +
                            kOdsHeading +
                            "<table:table-row><table:table-cell><text:p>96385074</text:p></"
                            "table:table-cell></table:table-row></table:table>")));
    const ProductListFile opened(file.path());
    EXPECT_EQ(opened.sheets(), (std::vector<std::string>{"Catatan", "Produk"}));
    const auto [index, list] = opened.firstList();
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(list.rows.at(0).code, "96385074");
}

// The first table is read while the names are: one it cannot read still
// leaves the others.
TEST(SheetsTest, AnOdsFirstTableThatCannotBeReadLeavesTheOthers) {
    const ListFile file(
        "toko.ods",
        zipBytes(odsMembers(
            "<table:table table:name=\"Besar\">" + kOdsHeading +
            "<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell><text:p>"
            "96385074</text:p></table:table-cell></table:table-row></table:table>"
            "<table:table table:name=\"Produk\">" +
            kOdsHeading +
            "<table:table-row><table:table-cell><text:p>4006381333931</text:p></table:table-cell>"
            "</table:table-row></table:table>")));
    const ProductListFile opened(file.path());
    EXPECT_EQ(opened.sheets(), (std::vector<std::string>{"Besar", "Produk"}));
    EXPECT_EQ(opened.firstList().first, 1u);
    try {
        opened.list(0);
        FAIL() << "read";
    } catch (const ProductListError& e) {
        EXPECT_NE(std::string(e.what()).find("lembar \"Besar\": lebih dari 100000 produk"),
                  std::string::npos)
            << e.what();
    }
}

// Sheets and rows the user hid. Each case a workbook as a test writes it or
// as a real program wrote it (tests/spreadsheet/fixtures/make_hidden.py
// names the writers): the sheets and which are hidden, the sheet read
// without naming one, its codes and the hidden rows left out of it.
struct HiddenCase {
    std::string name;
    std::string fileName;
    std::function<std::string()> bytes;
    std::vector<bool> hidden;  // a sheet each
    std::size_t shown;         // the sheet read by default
    std::vector<std::string> codes;
    std::size_t hiddenRows;
};

void PrintTo(const HiddenCase& c, std::ostream* out) {
    *out << c.name;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(KALVOR_SPREADSHEET_FIXTURES) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `sheets` with the sheet called `name` given `state` in xl/workbook.xml.
std::string xlsxWithState(const std::vector<XlsxSheet>& sheets, const std::string& name,
                          const std::string& state) {
    ZipMembers members = xlsxMembers(sheets);
    for (auto& [member, bytes] : members) {
        if (member == "xl/workbook.xml") {
            const std::string sheet = "<sheet name=\"" + name + "\"";
            bytes.insert(bytes.find(sheet) + sheet.size(), " state=\"" + state + "\"");
        }
    }
    return zipBytes(members);
}

const std::vector<XlsxSheet> kArchiveFirst = {
    {"ARSIP", inlineRows({{"Kode", "Nama"}, {"4006381333931", "Lama"}})},
    {"Produk", inlineRows({{"Kode", "Nama"}, {"96385074", "Gula"}})}};

std::string odsTable(const std::string& name, const std::string& style, const std::string& rows) {
    return "<table:table table:name=\"" + name + "\" table:style-name=\"" + style + "\">" +
           kOdsHeading + rows + "</table:table>";
}

std::string odsRow(const std::string& code, const std::string& attributes = "") {
    return "<table:table-row" + attributes + "><table:table-cell><text:p>" + code +
           "</text:p></table:table-cell></table:table-row>";
}

const std::string kOdsTableStyles =
    "<style:style style:name=\"ta1\" style:family=\"table\"><style:table-properties "
    "table:display=\"true\"/></style:style><style:style style:name=\"ta2\" "
    "style:family=\"table\"><style:table-properties table:display=\"false\"/></style:style>";

std::vector<HiddenCase> hiddenCases() {
    return {
        {"XlsxHiddenSheet",
         "toko.xlsx",
         [] { return xlsxWithState(kArchiveFirst, "ARSIP", "hidden"); },
         {true, false},
         1,
         {"96385074"},
         0},
        {"XlsxVeryHiddenSheet",
         "toko.xlsx",
         [] { return xlsxWithState(kArchiveFirst, "ARSIP", "veryHidden"); },
         {true, false},
         1,
         {"96385074"},
         0},
        {"XlsxVisibleStateSaidAloud",
         "toko.xlsx",
         [] { return xlsxWithState(kArchiveFirst, "ARSIP", "visible"); },
         {false, false},
         0,
         {"4006381333931"},
         0},
        // Only hidden sheets: the first is still read rather than none.
        {"XlsxOnlyHiddenSheets",
         "toko.xlsx",
         [] { return xlsxWithState({kArchiveFirst[0]}, "ARSIP", "hidden"); },
         {true},
         0,
         {"4006381333931"},
         0},
        {"XlsxHiddenRows",
         "toko.xlsx",
         [] {
             return xlsx(
                 "<sheetData>" + kHeadingRow +
                 "<row r=\"2\"><c t=\"inlineStr\"><is><t>96385074</t></is></c></row>"
                 "<row r=\"3\" hidden=\"1\"><c t=\"inlineStr\"><is><t>4006381333931</t></is></c>"
                 "</row><row r=\"4\" hidden=\"true\"><c t=\"inlineStr\"><is><t>5901234123457</t>"
                 "</is></c></row><row r=\"5\" hidden=\"0\"><c t=\"inlineStr\"><is><t>8995232700427"
                 "</t></is></c></row><row r=\"6\" hidden=\"1\"/></sheetData>");
         },
         {false},
         0,
         {"96385074", "8995232700427"},
         2},
        {"OdsHiddenTable",
         "toko.ods",
         [] {
             return zipBytes(odsMembers(odsTable("ARSIP", "ta2", odsRow("4006381333931")) +
                                            odsTable("Produk", "ta1", odsRow("96385074")),
                                        kOdsTableStyles));
         },
         {true, false},
         1,
         {"96385074"},
         0},
        {"OdsCollapsedAndFilteredRows",
         "toko.ods",
         [] {
             return zipBytes(
                 odsMembers(odsTable("Produk", "ta1",
                                     odsRow("96385074") +
                                         odsRow("4006381333931", " table:visibility=\"collapse\"") +
                                         odsRow("5901234123457",
                                                " table:visibility=\"filter\" "
                                                "table:number-rows-repeated=\"3\"") +
                                         odsRow("8995232700427", " table:visibility=\"visible\"") +
                                         "<table:table-row table:visibility=\"collapse\" "
                                         "table:number-rows-repeated=\"1000\"><table:table-cell/>"
                                         "</table:table-row>"),
                            kOdsTableStyles));
         },
         {false},
         0,
         {"96385074", "8995232700427"},
         4},
        {"OpenpyxlHiddenSheetsAndRows",
         "hidden_openpyxl.xlsx",
         [] { return fixture("hidden_openpyxl.xlsx"); },
         {true, true, false},
         2,
         {"96385074", "8995232700427", "4012345678901"},
         2},
        {"OdfpyHiddenTableAndRows",
         "hidden_odfpy.ods",
         [] { return fixture("hidden_odfpy.ods"); },
         {true, false},
         1,
         {"96385074", "8995232700427", "4012345678901"},
         3},
        {"LibreOfficeOdsHiddenSheetsAndRows",
         "hidden_libreoffice.ods",
         [] { return fixture("hidden_libreoffice.ods"); },
         {true, true, false},
         2,
         {"96385074", "8995232700427", "4012345678901"},
         2},
        {"LibreOfficeXlsxHiddenSheetAndRows",
         "hidden_libreoffice.xlsx",
         [] { return fixture("hidden_libreoffice.xlsx"); },
         {true, false},
         1,
         {"96385074", "8995232700427", "4012345678901"},
         3},
    };
}

class HiddenTest : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(HiddenTest, AHiddenSheetIsNotTheDefaultAndHiddenRowsAreLeftOut) {
    const HiddenCase& c = GetParam();
    const ListFile file(c.fileName, c.bytes());
    const ProductListFile opened(file.path());
    std::vector<bool> hidden;
    for (std::size_t i = 0; i < opened.sheets().size(); ++i) {
        hidden.push_back(opened.sheetHidden(i));
    }
    EXPECT_EQ(hidden, c.hidden);
    const auto [index, list] = opened.firstList();
    EXPECT_EQ(index, c.shown);
    std::vector<std::string> codes;
    for (const ProductRow& row : list.rows) {
        codes.push_back(row.code);
    }
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(list.hiddenRows, c.hiddenRows);
    // A hidden sheet is still read when it is asked for.
    for (std::size_t i = 0; i < hidden.size(); ++i) {
        if (hidden[i]) {
            EXPECT_EQ(opened.list(i).rows.at(0).code, "4006381333931") << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Workbooks, HiddenTest, ::testing::ValuesIn(hiddenCases()),
                         [](const auto& info) { return info.param.name; });

// A sheet whose every row is hidden says so rather than that it is empty.
TEST(HiddenTest, ASheetOfHiddenRowsOnlySaysSo) {
    const ListFile file(
        "toko.xlsx", xlsx("<sheetData><row r=\"1\" hidden=\"1\"><c t=\"inlineStr\"><is><t>Kode</t>"
                          "</is></c></row></sheetData>"));
    try {
        ProductListFile(file.path()).list(0);
        FAIL() << "read";
    } catch (const ProductListError& e) {
        EXPECT_NE(std::string(e.what()).find("semua baris lembar ini tersembunyi"),
                  std::string::npos)
            << e.what();
    }
}

// The kind of file is told by its content: a name may say otherwise.
struct ContentCase {
    std::string name;
    std::string fileName;
    std::function<std::string()> bytes;
    std::size_t sheets;
};

void PrintTo(const ContentCase& c, std::ostream* out) {
    *out << c.name;
}

class ContentTest : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ContentTest, TheContentSaysWhatTheFileIs) {
    const ContentCase& c = GetParam();
    const ListFile file(c.fileName, c.bytes());
    const ProductListFile opened(file.path());
    EXPECT_EQ(opened.sheets().size(), c.sheets);
    EXPECT_EQ(opened.firstList().second.rows.at(0).code, "96385074");
}

INSTANTIATE_TEST_SUITE_P(Workbooks, ContentTest,
                         ::testing::ValuesIn(std::vector<ContentCase>{
                             {"XlsxNamedCsv", "produk.csv", validXlsx, 1},
                             {"CsvNamedXlsx", "produk.xlsx",
                              [] { return std::string("kode;nama\n96385074;Gula\n"); }, 0},
                             {"OdsNamedXlsx", "produk.xlsx",
                              [] {
                                  return ods(kOdsHeading +
                                             "<table:table-row><table:table-cell><text:p>96385074</"
                                             "text:p></table:table-cell></table:table-row>");
                              },
                              1},
                             {"XlsxWithoutExtension", "produk", validXlsx, 1},
                         }),
                         [](const auto& info) { return info.param.name; });

// A sheet and a CSV file of the same cells make the same list: the same
// columns, rows and problems, an over-long value's included.
TEST(SameAsCsvTest, ASheetMakesTheListItsCsvMakes) {
    const std::string longName(300, 'x');
    const std::vector<std::vector<std::string>> cells = {
        {"Kode Barang", "Nama Produk", "Harga", "Qty", "Merek"},
        {"96385074", "Gula", "Rp14.200", "2", "Manis"},
        {"4006381333931", longName, "", "", ""},
    };
    std::string csv;
    for (const auto& row : cells) {
        csv += row[0] + ";" + row[1] + ";" + row[2] + ";" + row[3] + ";" + row[4] + "\n";
    }
    const ListFile sheetFile("produk.xlsx", xlsx(inlineRows(cells)));
    const ListFile csvFile("produk.csv", csv);
    const ProductList sheet = ProductListFile(sheetFile.path()).list(0);
    const ProductList text = ProductListFile(csvFile.path()).list(0);
    EXPECT_EQ(sheet.headings, text.headings);
    EXPECT_EQ(sheet.columns, text.columns);
    EXPECT_EQ(sheet.ignoredColumns, text.ignoredColumns);
    ASSERT_EQ(sheet.rows.size(), text.rows.size());
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        EXPECT_EQ(sheet.rows[i].line, text.rows[i].line);
        EXPECT_EQ(sheet.rows[i].code, text.rows[i].code);
        EXPECT_EQ(sheet.rows[i].name, text.rows[i].name);
        EXPECT_EQ(sheet.rows[i].price, text.rows[i].price);
        EXPECT_EQ(sheet.rows[i].count, text.rows[i].count);
        EXPECT_EQ(sheet.rows[i].problem, text.rows[i].problem);
    }
    EXPECT_EQ(sheet.rows[1].problem, "Isi kolom terlalu panjang (300 byte, maks. 256)");
}

// A reader this program does not share, xlsx2csv, reads the test's workbook
// as this reader does: the same strings (shared, rich text, inline, a
// formula's) in the same rows. Its numbers are the stored values, as a CSV
// export writes them: what this reader shows instead is the point.
TEST(SecondReaderTest, Xlsx2csvReadsTheSameCells) {
    const std::string program = findProgram("xlsx2csv");
    if (program.empty()) {
        GTEST_SKIP() << "xlsx2csv is not installed";
    }
    const std::string sheet =
        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>8.995232700427E+12</v></c><c r=\"B2\" "
        "t=\"s\"><v>1</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>12345</v></c>"
        "<c r=\"B3\" t=\"str\"><f>C3</f><v>Teh</v></c></row></sheetData>";
    const ListFile file(
        "produk.xlsx",
        xlsx(sheet,
             {"<t>Kode</t>", "<r><t xml:space=\"preserve\">Kopi </t></r><r><t>Bubuk</t></r>"},
             kStyles));
    const ListFile exported("produk.csv", runProgramOrThrow({program, file.path().string()}));
    const ProductList theirs = ProductListFile(exported.path()).list(0);
    const ProductList ours = ProductListFile(file.path()).list(0);
    EXPECT_EQ(ours.headings, theirs.headings);
    ASSERT_EQ(ours.records.size(), 2u);
    ASSERT_EQ(theirs.records.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(ours.records[i].line, theirs.records[i].line);
        EXPECT_EQ(ours.records[i].cells.at(1), theirs.records[i].cells.at(1));
    }
    EXPECT_EQ(theirs.records[0].cells[0], "8.995232700427E+12");
    EXPECT_EQ(ours.records[0].cells[0], "8995232700427");
    EXPECT_EQ(theirs.records[1].cells[0], "12345");
    EXPECT_EQ(ours.records[1].cells[0], "0012345");
}

}  // namespace
}  // namespace kalvor::testing

namespace kalvor::testing {
namespace {

// A workbook openpyxl wrote (see
// tests/definition/fixtures/product_lists/write_shop_lists.py): headings
// with units after "/" and names shops use, a code stored as a number.
TEST(OpenpyxlWorkbook, ReadsHeadingsWithUnits) {
    const ProductListFile opened(std::filesystem::path(KALVOR_DEFINITION_FIXTURES) /
                                 "product_lists" / "openpyxl_units.xlsx");
    const ProductList list = opened.list(0);
    EXPECT_TRUE(list.problems.empty()) << list.problems.front();
    EXPECT_TRUE(list.ignoredColumns.empty());
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0].code, "8992761111113");
    EXPECT_EQ(list.rows[0].name, "Teh Botol");
    EXPECT_EQ(list.rows[0].price, "12500");
    EXPECT_EQ(list.rows[0].count, "3");
    EXPECT_EQ(list.rows[1].code, "4006381333931");
    EXPECT_EQ(list.rows[1].price, "Rp 12.500,-");
    EXPECT_EQ(list.rows[1].count, "2");
}

}  // namespace
}  // namespace kalvor::testing
