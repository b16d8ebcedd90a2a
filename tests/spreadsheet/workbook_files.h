#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kalvor::testing {

// Workbooks written by the tests, member by member, into ZIP archives made
// with minizip: the smallest parts a spreadsheet program's own file has, so
// each case shows the cells it is about.

// A ZIP archive's members, in order: name, bytes.
using ZipMembers = std::vector<std::pair<std::string, std::string>>;

// The archive's bytes. `password` encrypts every member (the traditional
// PKWARE encryption, the one minizip writes).
std::string zipBytes(const ZipMembers& members, const std::string& password = "");

// One sheet of an .xlsx: its name and the XML inside <worksheet>
// (<sheetData>...</sheetData> and, after it, <mergeCells>).
struct XlsxSheet {
    std::string name;
    std::string xml;
};

// An .xlsx workbook's members: the sheets, the shared strings (each the XML
// inside one <si>), and the styles' XML inside <styleSheet> (<numFmts>,
// <cellXfs>); none when empty.
ZipMembers xlsxMembers(const std::vector<XlsxSheet>& sheets,
                       const std::vector<std::string>& sharedStrings = {},
                       const std::string& styles = "", const std::string& workbookProperties = "");

// <sheetData> of rows of inline strings: each row its cells from column A.
std::string inlineRows(const std::vector<std::vector<std::string>>& rows);

// An .ods workbook's members: `tables` is the XML inside
// <office:spreadsheet>, `styles` inside <office:automatic-styles>.
ZipMembers odsMembers(const std::string& tables, const std::string& styles = "");

}  // namespace kalvor::testing
