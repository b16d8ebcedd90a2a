#include "workbook.h"

#include "ods_workbook.h"
#include "xlsx_workbook.h"
#include "zip_archive.h"

namespace kalvor {

namespace {

using namespace std::string_view_literals;

// An Office file saved with a password is a compound file holding the
// encrypted workbook as a stream of this name; so is an Excel 97-2003 file,
// without it.
constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;
constexpr std::string_view kEncryptedPackage = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"sv;
constexpr std::string_view kOdsType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr std::string_view kOpenDocument = "application/vnd.oasis.opendocument.";
constexpr std::size_t kSmallMember = 64 * 1024;

bool isZip(std::string_view bytes) {
    return bytes.starts_with("PK\x03\x04"sv) || bytes.starts_with("PK\x05\x06"sv);
}

}  // namespace

std::unique_ptr<Workbook> openWorkbook(std::string_view bytes) {
    if (bytes.starts_with(kCompoundFile)) {
        if (bytes.find(kEncryptedPackage) != std::string_view::npos) {
            throw encryptedFile();
        }
        throw ProductListError("file Excel 97-2003 (.xls); simpan sebagai .xlsx atau CSV");
    }
    if (!isZip(bytes)) {
        return nullptr;
    }
    auto archive = std::make_unique<ZipArchive>(bytes);
    if (archive->has("mimetype")) {
        const std::string type = archive->contents("mimetype", kSmallMember);
        if (type == kOdsType) {
            return odsWorkbook(std::move(archive));
        }
        if (type.starts_with(kOpenDocument)) {
            throw ProductListError("dokumen OpenDocument ini bukan lembar kerja (.ods)");
        }
    }
    if (archive->has("[Content_Types].xml") &&
        archive->contents("[Content_Types].xml", kSmallMember).find("spreadsheetml") !=
            std::string::npos) {
        return xlsxWorkbook(std::move(archive));
    }
    throw ProductListError("arsip ZIP ini bukan buku kerja .xlsx atau .ods");
}

}  // namespace kalvor
