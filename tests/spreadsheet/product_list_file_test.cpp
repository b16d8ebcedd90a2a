// Product lists read from workbooks as a spreadsheet program saves them:
// each case a small workbook written here, member by member, and the cells
// the list must hold as the spreadsheet shows them.
#include "spreadsheet/product_list_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "workbook_files.h"

namespace kalvor::testing {
namespace {

// A file of the test's own, removed afterwards.
class ListFile {
  public:
    ListFile(const std::string& name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("kalvor-sheet-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + std::to_string(counter_++) + "-" + name)) {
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
    return zipBytes(odsMembers("<table:table table:name=\"Produk\">" + rows + "</table:table>",
                               styles));
}

// The heading row: Kode, Nama as inline strings.
const std::string kHeadingRow =
    "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
    "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c></row>";

// A code cell and a name in row 2.
std::string codeRow(const std::string& codeCell) {
    return "<row r=\"2\">" + codeCell + "<c r=\"B2\" t=\"inlineStr\"><is><t>Kopi</t></is></c></row>";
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
        {"XlsxNumberIsTheWholeCode", [] { return xlsx("<sheetData>" + kHeadingRow + codeRow("<c r=\"A2\"><v>8995232700427</v></c>") + "</sheetData>"); },
         {"Kode", "Nama"}, {{2, {"8995232700427", "Kopi"}}}},
        // 2: as some programs write a whole number
        {"XlsxNumberWithPointZero", [] { return xlsx("<sheetData>" + kHeadingRow + codeRow("<c r=\"A2\" t=\"n\"><v>8995232700427.0</v></c>") + "</sheetData>"); },
         {"Kode", "Nama"}, {{2, {"8995232700427", "Kopi"}}}},
        // 3
        {"XlsxScientificNotation", [] { return xlsx("<sheetData>" + kHeadingRow + codeRow("<c r=\"A2\"><v>8.995232700427E+12</v></c>") + "</sheetData>"); },
         {"Kode", "Nama"}, {{2, {"8995232700427", "Kopi"}}}},
        // 4: a code shown with its leading zeros by the cell's number format
        {"XlsxLeadingZerosOfTheFormat", [] { return xlsx("<sheetData>" + kHeadingRow + codeRow("<c r=\"A2\" s=\"1\"><v>12345</v></c>") + "</sheetData>", {}, kStyles); },
         {"Kode", "Nama"}, {{2, {"0012345", "Kopi"}}}},
        // 5: a price without its currency and grouping; a date as shown
        {"XlsxPriceAndDate", [] { return xlsx("<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Harga</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>Tanggal</t></is></c></row>"
                                              "<row r=\"2\"><c r=\"A2\" s=\"2\"><v>12500</v></c><c r=\"B2\" s=\"3\"><v>45292</v></c></row></sheetData>", {}, kStyles); },
         {"Harga", "Tanggal"}, {{2, {"12500", "01/01/2024"}}}},
        // 6: shared strings, one of rich text runs with a phonetic reading
        {"XlsxSharedStringsAndRichText", [] { return xlsx("<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                                                          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" t=\"s\"><v>3</v></c></row></sheetData>",
                                                          {"<t>Kode</t>", "<t>Nama</t>", "<t>0012345</t>", "<r><t xml:space=\"preserve\">Kopi </t></r><r><rPr><b/></rPr><t>Bubuk</t></r><rPh sb=\"0\" eb=\"1\"><t>KOPI</t></rPh>"}); },
         {"Kode", "Nama"}, {{2, {"0012345", "Kopi Bubuk"}}}},
        // 7: formulas give their cached values
        {"XlsxFormulasCachedValues", [] { return xlsx("<sheetData>" + kHeadingRow + "<row r=\"2\"><c r=\"A2\"><f>C2*1</f><v>4006381333931</v></c><c r=\"B2\" t=\"str\"><f>D2&amp;\"\"</f><v>Teh</v></c></row></sheetData>"); },
         {"Kode", "Nama"}, {{2, {"4006381333931", "Teh"}}}},
        // 8: the table starts at C3; an empty row and an empty column inside it
        {"XlsxEmptyRowsAndColumnsLeftOut", [] { return xlsx("<sheetData><row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>Kode</t></is></c><c r=\"E3\" t=\"inlineStr\"><is><t>Nama</t></is></c></row>"
                                                            "<row r=\"4\"><c r=\"C4\" t=\"inlineStr\"><is><t> </t></is></c></row><row r=\"5\"/>"
                                                            "<row r=\"6\"><c r=\"C6\"><v>96385074</v></c><c r=\"E6\" t=\"inlineStr\"><is><t>Gula</t></is></c></row></sheetData>"); },
         {"Kode", "Nama"}, {{6, {"96385074", "Gula"}}}},
        // 9: a title merged across the table, then headings of two lines:
        // Kode and Nama merged down, Harga merged across Jual and Beli
        {"XlsxMergedTitleAndHeadings", [] { return xlsx(inlineRows({{"Daftar Harga Toko Makmur"}, {"Kode", "Nama", "Harga", ""}, {"", "", "Jual", "Beli"}, {"96385074", "Gula", "14000", "12000"}}) +
                                                        "<mergeCells count=\"4\"><mergeCell ref=\"A1:D1\"/><mergeCell ref=\"A2:A3\"/><mergeCell ref=\"B2:B3\"/><mergeCell ref=\"C2:D2\"/></mergeCells>"); },
         {"Kode", "Nama", "Harga Jual", "Harga Beli"}, {{4, {"96385074", "Gula", "14000", "12000"}}}},
        // 10: an .ods float keeps its value's digits, not the text shown
        // in a narrow column
        {"OdsNumberIsTheWholeCode", [] { return ods(kOdsHeading + "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"8995232700427\"><text:p>8,99523E+12</text:p></table:table-cell>"
                                                    "<table:table-cell office:value-type=\"string\"><text:p>Kopi</text:p></table:table-cell></table:table-row>"); },
         {"Kode", "Nama"}, {{2, {"8995232700427", "Kopi"}}}},
        // 11
        {"OdsLeadingZerosOfTheStyle", [] { return ods(kOdsHeading + "<table:table-row><table:table-cell table:style-name=\"ce1\" office:value-type=\"float\" office:value=\"12345\"><text:p>0012345</text:p></table:table-cell>"
                                                      "<table:table-cell><text:p>Kopi</text:p></table:table-cell></table:table-row>", kOdsStyles); },
         {"Kode", "Nama"}, {{2, {"0012345", "Kopi"}}}},
        // 12: a column's default style gives the zeros too
        {"OdsLeadingZerosOfTheColumnStyle", [] { return ods("<table:table-column table:default-cell-style-name=\"ce1\"/><table:table-column/>" + kOdsHeading +
                                                            "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"42\"><text:p>0000042</text:p></table:table-cell>"
                                                            "<table:table-cell><text:p>Teh</text:p></table:table-cell></table:table-row>", kOdsStyles); },
         {"Kode", "Nama"}, {{2, {"0000042", "Teh"}}}},
        // 13: a row written once for three, a cell for two columns, and the
        // sheet's endless empty rows and columns as LibreOffice writes them
        {"OdsRepeatedRowsAndColumns", [] { return ods("<table:table-row><table:table-cell><text:p>Kode</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"2\"><text:p>Nama</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"16381\"/></table:table-row>"
                                                      "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell office:value-type=\"float\" office:value=\"96385074\"><text:p>96385074</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"2\"><text:p>Gula</text:p></table:table-cell><table:table-cell table:number-columns-repeated=\"16381\"/></table:table-row>"
                                                      "<table:table-row table:number-rows-repeated=\"1048572\"><table:table-cell table:number-columns-repeated=\"16384\"/></table:table-row>"); },
         {"Kode", "Nama", "Nama"}, {{2, {"96385074", "Gula", "Gula"}}, {3, {"96385074", "Gula", "Gula"}}, {4, {"96385074", "Gula", "Gula"}}}},
        // 14: a heading merged across two columns over two headings below
        {"OdsMergedHeadings", [] { return ods("<table:table-row><table:table-cell table:number-rows-spanned=\"2\"><text:p>Kode</text:p></table:table-cell><table:table-cell table:number-columns-spanned=\"2\"><text:p>Harga</text:p></table:table-cell><table:covered-table-cell/></table:table-row>"
                                              "<table:table-row><table:covered-table-cell/><table:table-cell><text:p>Jual</text:p></table:table-cell><table:table-cell><text:p>Beli</text:p></table:table-cell></table:table-row>"
                                              "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"96385074\"><text:p>96385074</text:p></table:table-cell><table:table-cell><text:p>14000</text:p></table:table-cell><table:table-cell><text:p>12000</text:p></table:table-cell></table:table-row>"); },
         {"Kode", "Harga Jual", "Harga Beli"}, {{3, {"96385074", "14000", "12000"}}}},
        // 15: spaces, runs and lines of a text; a note is not the cell's text
        {"OdsTextAsShown", [] { return ods(kOdsHeading + "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>AB<text:s text:c=\"2\"/>12</text:p></table:table-cell>"
                                           "<table:table-cell office:value-type=\"string\"><office:annotation><text:p>catatan</text:p></office:annotation><text:p>Kopi <text:span>Bubuk</text:span></text:p><text:p>165 g</text:p></table:table-cell></table:table-row>"); },
         {"Kode", "Nama"}, {{2, {"AB  12", "Kopi Bubuk\n165 g"}}}},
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

}  // namespace
}  // namespace kalvor::testing
