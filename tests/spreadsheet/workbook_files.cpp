/*
 * Builds the ZIP archives the spreadsheet tests read, entirely in memory. The .xlsx and .ods
 * helpers return a package's members as name/bytes pairs, and zipBytes packs such a list into one
 * string through minizip, with callbacks over an Output buffer in place of a file, so nothing
 * touches disk. xlsxMembers numbers sheets from 1 and uses that one number to tie each sheet to
 * the workbook, its relationships and the content types, and it adds the shared strings and styles
 * parts only when they are given. inlineRows builds sheet XML from plain text, with columnName
 * giving the cell references and escaped handling the text.
 */
#include "workbook_files.h"

#include <minizip/zip.h>

#include <algorithm>
#include <stdexcept>

namespace kalvor::testing {

namespace {

// Namespace of SpreadsheetML elements, declared as the default namespace of every worksheet, the
// workbook, the shared strings table and the style sheet root.
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Bound to the r: prefix for the workbook's r:id attributes, and used as the stem of each
// relationship Type, which appends /worksheet, /sharedStrings, /styles or /officeDocument.
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// Default namespace of the two relationship parts, _rels/.rels and xl/_rels/workbook.xml.rels.
constexpr const char* kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// Turns any minizip status other than ZIP_OK into an exception naming the call and its code, so a
// failed step stops zipBytes instead of letting it return a half-written archive.
void check(int result, const char* what) {
    if (result != ZIP_OK) {
        throw std::runtime_error(std::string(what) + " failed: " + std::to_string(result));
    }
}

// minizip writes the archive through these callbacks into a string; it
// seeks back to fill in each member's sizes once the member is written.
struct Output {
    // The archive written so far; only writes can make it longer, because seeking never resizes
    // it.
    std::string bytes;
    // Offset of the next read or write. minizip moves it back to patch a member's header, then
    // forward again.
    std::size_t position = 0;
};

// minizip passes the pointer returned here as the stream to every other callback, so returning
// opaque makes that stream the Output set in zipBytes; name and mode are ignored.
voidpf openOutput(voidpf opaque, const void* /*name*/, int /*mode*/) {
    return opaque;
}

uLong readOutput(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    auto* output = static_cast<Output*>(stream);
    // Copies at most size bytes starting at position. The inner min keeps the remaining count at
    // zero, rather than wrapping, when position has been sought past the end.
    const std::size_t got = std::min<std::size_t>(
        size, output->bytes.size() - std::min(output->position, output->bytes.size()));
    output->bytes.copy(static_cast<char*>(buffer), got, output->position);
    output->position += got;
    return static_cast<uLong>(got);
}

uLong writeOutput(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
    auto* output = static_cast<Output*>(stream);
    // A write reaching past the end grows the string, and resize pads any gap left by a seek
    // beyond the end with zero bytes. A write inside the string overwrites in place, which is how
    // patched header fields replace what minizip wrote first.
    if (output->bytes.size() < output->position + size) {
        output->bytes.resize(output->position + size);
    }
    output->bytes.replace(output->position, size, static_cast<const char*>(buffer), size);
    output->position += size;
    return size;
}

ZPOS64_T tellOutput(voidpf /*opaque*/, voidpf stream) {
    return static_cast<Output*>(stream)->position;
}

long seekOutput(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* output = static_cast<Output*>(stream);
    // Any origin other than current or end counts from the start. The new position is not compared
    // with the string's size, and the seek always reports success.
    const std::size_t base = origin == ZLIB_FILEFUNC_SEEK_CUR   ? output->position
                             : origin == ZLIB_FILEFUNC_SEEK_END ? output->bytes.size()
                                                                : 0;
    output->position = base + static_cast<std::size_t>(offset);
    return 0;
}

// There is nothing to release, because the bytes stay in the Output that zipBytes returns; closing
// and the error check both report success.
int closeOutput(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}

int outputFailed(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}

// Replaces the characters that would start markup or an entity, or end a quoted attribute, so a
// sheet name or cell text can sit inside an attribute or a <t> element; for example, a&b becomes
// a&amp;b.
std::string escaped(const std::string& text) {
    std::string xml;
    for (const char c : text) {
        switch (c) {
            case '<':
                xml += "&lt;";
                break;
            case '&':
                xml += "&amp;";
                break;
            case '"':
                xml += "&quot;";
                break;
            default:
                xml += c;
        }
    }
    return xml;
}

// Column letters for a zero-based index, built right to left in base 26 with no zero digit. Index
// 25 becomes 26, which gives 'Z' and then 25/26 = 0 stops the loop. Index 26 becomes 27, which
// gives 'A', then 26/26 = 1 gives another 'A', so the result is AA.
std::string columnName(std::size_t column) {
    std::string name;
    for (++column; column > 0; column = (column - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return name;
}

}  // namespace

std::string zipBytes(const ZipMembers& members, const std::string& password) {
    Output output;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openOutput;
    functions.zread_file = readOutput;
    functions.zwrite_file = writeOutput;
    functions.ztell64_file = tellOutput;
    functions.zseek64_file = seekOutput;
    functions.zclose_file = closeOutput;
    functions.zerror_file = outputFailed;
    functions.opaque = &output;
    // The name only reaches openOutput, which ignores it. APPEND_STATUS_CREATE starts an empty
    // archive at offset 0.
    zipFile archive = zipOpen2_64("workbook", APPEND_STATUS_CREATE, nullptr, &functions);
    if (archive == nullptr) {
        throw std::runtime_error("zipOpen2_64 failed");
    }
    for (const auto& [name, bytes] : members) {
        // A zeroed zip_fileinfo gives each member a zero date and zero attributes.
        const zip_fileinfo info{};
        const auto size = static_cast<uInt>(bytes.size());
        const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
        // An .ods keeps its mimetype stored, unpacked, as spreadsheet
        // programs write it; every other member is deflated.
        const int method = name == "mimetype" ? 0 : Z_DEFLATED;
        // The CRC is computed up front because minizip's traditional encryption needs it before
        // any data is written. With an empty password no key is passed, and the member is written
        // unencrypted. -MAX_WBITS asks for raw deflate data, the form a ZIP member holds, and the
        // final 0 leaves zip64 off.
        check(zipOpenNewFileInZip3_64(
                  archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                  Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                  password.empty() ? nullptr : password.c_str(), crc32(0, data, size), 0),
              "zipOpenNewFileInZip3_64");
        // size is cast to uInt, so each member's bytes must fit that type.
        check(zipWriteInFileInZip(archive, bytes.data(), size), "zipWriteInFileInZip");
        check(zipCloseFileInZip(archive), "zipCloseFileInZip");
    }
    check(zipClose(archive, nullptr), "zipClose");
    return output.bytes;
}

// Builds the package in one pass over the sheets, giving sheet n the sheetId n, the relationship
// rIdn and the part xl/worksheets/sheetn.xml. For sheets named A and B, the workbook lists A as
// rId1 and B as rId2, the relationships point those ids at worksheets/sheet1.xml and
// worksheets/sheet2.xml, and the members are the four package parts followed by the two sheets.
ZipMembers xlsxMembers(const std::vector<XlsxSheet>& sheets,
                       const std::vector<std::string>& sharedStrings, const std::string& styles,
                       const std::string& workbookProperties) {
    // Starts with the defaults for .rels and .xml and the workbook override. declare then appends
    // one override per added part, and </Types> is added only once every part is known.
    std::string types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" "
        "ContentType=\"application/"
        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
    // Each member's type, as a spreadsheet program declares it.
    const auto declare = [&types](const std::string& member, const char* type) {
        types += "<Override PartName=\"/" + member +
                 "\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml." +
                 type + "+xml\"/>";
    };
    // workbookProperties is spliced in before <sheets> exactly as given, with no escaping.
    std::string workbook =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"") + kMain +
        "\" xmlns:r=\"" + kRelationships + "\">" + workbookProperties + "<sheets>";
    std::string rels =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"") +
        kPackageRelationships + "\">";
    ZipMembers members;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // One-based, so the first sheet becomes sheet1 and rId1.
        const std::string number = std::to_string(i + 1);
        workbook += "<sheet name=\"" + escaped(sheets[i].name) + "\" sheetId=\"" + number +
                    "\" r:id=\"rId" + number + "\"/>";
        rels += "<Relationship Id=\"rId" + number + "\" Type=\"" + kRelationships +
                "/worksheet\" Target=\"worksheets/sheet" + number + ".xml\"/>";
        declare("xl/worksheets/sheet" + number + ".xml", "worksheet");
        members.emplace_back(
            "xl/worksheets/sheet" + number + ".xml",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"") + kMain +
                "\" xmlns:r=\"" + kRelationships + "\">" + sheets[i].xml + "</worksheet>");
    }
    workbook += "</sheets></workbook>";
    // The shared strings part exists only when there is at least one string, and count is the
    // number of entries. Each string goes inside <si> as given, without escaping, since callers
    // pass XML.
    if (!sharedStrings.empty()) {
        std::string table =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"") + kMain +
            "\" count=\"" + std::to_string(sharedStrings.size()) + "\">";
        for (const std::string& string : sharedStrings) {
            table += "<si>" + string + "</si>";
        }
        declare("xl/sharedStrings.xml", "sharedStrings");
        members.emplace_back("xl/sharedStrings.xml", table + "</sst>");
        // rIdS and rIdT are fixed ids that cannot clash with the numbered rIdn ids of the sheets.
        rels += std::string("<Relationship Id=\"rIdS\" Type=\"") + kRelationships +
                "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    if (!styles.empty()) {
        declare("xl/styles.xml", "styles");
        members.emplace_back(
            "xl/styles.xml",
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<styleSheet xmlns=\"") +
                kMain + "\">" + styles + "</styleSheet>");
        rels += std::string("<Relationship Id=\"rIdT\" Type=\"") + kRelationships +
                "/styles\" Target=\"/xl/styles.xml\"/>";
    }
    rels += "</Relationships>";
    types += "</Types>";
    // Puts the package parts first, in this order: content types, the root relationships pointing
    // at xl/workbook.xml, the workbook and its relationships. The sheets and the optional parts
    // follow in the order they were added.
    members.insert(
        members.begin(),
        {{"[Content_Types].xml", types},
         {"_rels/.rels",
          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"") +
              kPackageRelationships + "\"><Relationship Id=\"rId1\" Type=\"" + kRelationships +
              "/officeDocument\" Target=\"xl/workbook.xml\"/>"
              "</Relationships>"},
         {"xl/workbook.xml", workbook},
         {"xl/_rels/workbook.xml.rels", rels}});
    return members;
}

// Numbers rows from 1 and places cells from column A with no gaps, each as an escaped inline
// string; for example, {{"x","y"}} gives cells A1 and B1 in row 1.
std::string inlineRows(const std::vector<std::vector<std::string>>& rows) {
    std::string xml = "<sheetData>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string line = std::to_string(r + 1);
        xml += "<row r=\"" + line + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            xml += "<c r=\"" + columnName(c) + line + "\" t=\"inlineStr\"><is><t>" +
                   escaped(rows[r][c]) + "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData>";
}

// Returns three members. The mimetype comes first, the one name zipBytes stores unpacked, followed
// by a manifest listing content.xml and then the content itself. Both XML parts declare the same
// namespaces, so the callers' tables and styles can use any of those prefixes.
ZipMembers odsMembers(const std::string& tables, const std::string& styles) {
    const std::string namespaces =
        " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
        " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
        " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
        " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
        " xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\""
        " xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"";
    return {
        {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
        {"META-INF/manifest.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest" + namespaces +
             "><manifest:file-entry manifest:full-path=\"/\" "
             "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
             "<manifest:file-entry manifest:full-path=\"content.xml\" "
             "manifest:media-type=\"text/xml\"/></manifest:manifest>"},
        {"content.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content" +
                            namespaces + " office:version=\"1.3\"><office:automatic-styles>" +
                            styles + "</office:automatic-styles><office:body><office:spreadsheet>" +
                            tables +
                            "</office:spreadsheet></office:body></office:document-content>"},
    };
}

}  // namespace kalvor::testing
