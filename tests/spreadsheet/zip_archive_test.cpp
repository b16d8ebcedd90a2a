// The ZIP archive under the workbook readers: members read whole and side by
// side, and archives whose headers lie about their members refused.
#include "spreadsheet/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "definition/product_list.h"
#include "workbook_files.h"

namespace kalvor::testing {
namespace {

// One mebibyte, 1048576 bytes, far above the size of any member here, so the tests that pass it
// are not testing the budget.
constexpr std::size_t kBudget = 1 << 20;

const std::string kSheet = "xl/worksheets/sheet1.xml";

// A workbook-like archive: a stored mimetype, then a deflated sheet.
std::string archiveBytes() {
    // The sheet unpacks to 3023 bytes: 11 for <sheetData>, 3000 spaces and 12 for </sheetData>.
    return zipBytes({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                     {kSheet, "<sheetData>" + std::string(3000, ' ') + "</sheetData>"}});
}

// The offsets of a member's local header and of its central directory
// entry: the first and the last place its name is written unpacked.
std::size_t localHeader(const std::string& bytes, const std::string& member) {
    // 30 is the length of a local header's fixed part before the name, and 46 is that of a central
    // directory entry. Neither member's contents holds its own name, so find and rfind land in
    // those two headers.
    return bytes.find(member) - 30;
}
std::size_t directoryEntry(const std::string& bytes, const std::string& member) {
    return bytes.rfind(member) - 46;
}

// Writes the low width bytes of value, least significant first, as ZIP header fields are stored.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The archive with `member` declaring `size` unpacked bytes in both headers.
std::string declaringSize(std::string bytes, const std::string& member, std::uint32_t size) {
    // The unpacked size field sits at offset 22 of the local header and offset 24 of the directory
    // entry. Both are patched, so the two headers agree with each other and only the data
    // contradicts them.
    putLittleEndian(bytes, localHeader(bytes, member) + 22, size, 4);
    putLittleEndian(bytes, directoryEntry(bytes, member) + 24, size, 4);
    return bytes;
}

// Returns the reader's message for the first refusal, whether it comes from opening or from
// reading, or an empty string when the member reads within the budget.
std::string refusal(const std::string& bytes, const std::string& member, std::size_t budget) {
    try {
        const ZipArchive archive(bytes);
        archive.contents(member, budget);
    } catch (const ProductListError& error) {
        return error.what();
    }
    return "";
}

TEST(WorkbookArchive, StoredAndDeflatedMembersReadWhole) {
    const std::string bytes = archiveBytes();
    const ZipArchive archive(bytes);
    EXPECT_TRUE(archive.has("mimetype"));
    EXPECT_TRUE(archive.has(kSheet));
    EXPECT_FALSE(archive.has("Mimetype"));
    EXPECT_EQ(archive.contents("mimetype", kBudget),
              "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(archive.contents(kSheet, kBudget),
              "<sheetData>" + std::string(3000, ' ') + "</sheetData>");
}

TEST(WorkbookArchive, MembersReadSideBySide) {
    const std::string bytes = archiveBytes();
    const ZipArchive archive(bytes);
    const auto sheet = archive.open(kSheet, kBudget);
    const auto mimetype = archive.open("mimetype", kBudget);
    std::string sheetBytes;
    std::string mimetypeBytes;
    // A 7-byte chunk is far smaller than either member, so each stream is resumed many times while
    // the other is read in between.
    char chunk[7];
    bool more = true;
    while (more) {
        const std::size_t fromSheet = sheet->read(chunk, sizeof chunk);
        sheetBytes.append(chunk, fromSheet);
        const std::size_t fromMimetype = mimetype->read(chunk, sizeof chunk);
        mimetypeBytes.append(chunk, fromMimetype);
        // Loops until both streams are drained; a stream that has reached its end keeps returning
        // 0 while the other continues.
        more = fromSheet > 0 || fromMimetype > 0;
    }
    EXPECT_EQ(sheetBytes, "<sheetData>" + std::string(3000, ' ') + "</sheetData>");
    EXPECT_EQ(mimetypeBytes, "application/vnd.oasis.opendocument.spreadsheet");
    EXPECT_EQ(sheet->read(chunk, sizeof chunk), 0u);
}

TEST(WorkbookArchive, AMemberOfExactlyTheBudgetReadsAndOneByteMoreIsRefused) {
    const std::string bytes = zipBytes({{"a.xml", std::string(1000, 'a')}});
    // The budget is inclusive: a 1000-byte member is read under a budget of 1000, and 1001 bytes
    // is refused.
    EXPECT_EQ(refusal(bytes, "a.xml", 1000), "");
    const std::string more = zipBytes({{"a.xml", std::string(1001, 'a')}});
    EXPECT_EQ(refusal(more, "a.xml", 1000),
              "bagian \"a.xml\" lebih dari 0 MB bila dibuka (bom ZIP?)");
}

TEST(WorkbookArchive, AMemberThatUnpacksPastWhatItDeclaresIsCorrupt) {
    // Declares 100 bytes for a member that unpacks to 3023.
    EXPECT_EQ(refusal(declaringSize(archiveBytes(), kSheet, 100), kSheet, kBudget),
              "bagian \"xl/worksheets/sheet1.xml\" rusak (arsip ZIP rusak)");
}

TEST(WorkbookArchive, AMemberThatEndsBeforeWhatItDeclaresIsCorrupt) {
    // Declares 5000 bytes for a member whose data ends after 3023.
    EXPECT_EQ(refusal(declaringSize(archiveBytes(), kSheet, 5000), kSheet, kBudget),
              "bagian \"xl/worksheets/sheet1.xml\" rusak (arsip ZIP rusak)");
}

TEST(WorkbookArchive, AnUnknownCompressionIsNamed) {
    std::string bytes = archiveBytes();
    // 14: LZMA, which zlib does not unpack.
    putLittleEndian(bytes, localHeader(bytes, kSheet) + 8, 14, 2);
    putLittleEndian(bytes, directoryEntry(bytes, kSheet) + 10, 14, 2);
    EXPECT_EQ(refusal(bytes, kSheet, kBudget),
              "bagian \"xl/worksheets/sheet1.xml\" dikemas dengan cara yang tidak dikenal");
}

TEST(WorkbookArchive, HeadersThatDisagreeWithTheDirectoryAreRefusedAtOpening) {
    std::string bytes = archiveBytes();
    // Only the local header is changed to method 0, stored, while the directory entry still says
    // deflated. The general archive message shows the mismatch is caught on opening, before the
    // member is looked up.
    putLittleEndian(bytes, localHeader(bytes, kSheet) + 8, 0, 2);
    EXPECT_EQ(refusal(bytes, kSheet, kBudget), "arsip ZIP rusak atau terpotong");
}

TEST(WorkbookArchive, AMissingMemberIsNamed) {
    EXPECT_EQ(refusal(archiveBytes(), "content.xml", kBudget),
              "bagian \"content.xml\" tidak ada di arsip");
}

TEST(WorkbookArchive, AnEncryptedMemberIsRefusedUnread) {
    // zipBytes encrypts the member because the password is not empty.
    EXPECT_EQ(refusal(zipBytes({{"a.xml", "<a/>"}}, "rahasia"), "a.xml", kBudget),
              "file dilindungi kata sandi; simpan tanpa kata sandi lalu coba lagi");
}

TEST(WorkbookArchive, NoArchiveIsRefused) {
    // Starts with a local header signature but has no central directory.
    EXPECT_EQ(refusal("PK\x03\x04 no more", "a.xml", kBudget), "arsip ZIP rusak atau terpotong");
}

}  // namespace
}  // namespace kalvor::testing
