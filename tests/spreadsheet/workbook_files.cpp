#include "workbook_files.h"

#include <zip.h>

#include <stdexcept>

namespace kalvor::testing {

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";

void check(bool ok, zip_t* archive, const char* what) {
    if (!ok) {
        throw std::runtime_error(std::string(what) + ": " + zip_strerror(archive));
    }
}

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

std::string columnName(std::size_t column) {
    std::string name;
    for (++column; column > 0; column = (column - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
    }
    return name;
}

}  // namespace

std::string zipBytes(const ZipMembers& members, const std::string& password) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open_from_source");
    }
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        check(index >= 0, archive, "zip_file_add");
        if (!password.empty()) {
            check(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                          password.c_str()) == 0,
                  archive, "zip_file_set_encryption");
        }
    }
    check(zip_close(archive) == 0, archive, "zip_close");
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

ZipMembers xlsxMembers(const std::vector<XlsxSheet>& sheets,
                       const std::vector<std::string>& sharedStrings, const std::string& styles,
                       const std::string& workbookProperties) {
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
    std::string workbook =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"") + kMain +
        "\" xmlns:r=\"" + kRelationships + "\">" + workbookProperties + "<sheets>";
    std::string rels =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"") +
        kPackageRelationships + "\">";
    ZipMembers members;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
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
    if (!sharedStrings.empty()) {
        std::string table =
            std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"") + kMain +
            "\" count=\"" + std::to_string(sharedStrings.size()) + "\">";
        for (const std::string& string : sharedStrings) {
            table += "<si>" + string + "</si>";
        }
        declare("xl/sharedStrings.xml", "sharedStrings");
        members.emplace_back("xl/sharedStrings.xml", table + "</sst>");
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
