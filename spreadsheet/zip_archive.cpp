#include "zip_archive.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "definition/product_list.h"
#include "definition/quoted_text.h"

namespace kalvor {

namespace {

ProductListError corrupt() {
    return ProductListError("arsip ZIP rusak atau terpotong");
}

ProductListError tooLarge(const std::string& member, std::size_t budget) {
    return ProductListError("bagian " + quotedName(member) + " lebih dari " + megabytes(budget) +
                            " bila dibuka (bom ZIP?)");
}

ProductListError corruptMember(const std::string& member) {
    return ProductListError("bagian " + quotedName(member) + " rusak (arsip ZIP rusak)");
}

// The two ways of packing a member that zlib unpacks.
constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = Z_DEFLATED;

// minizip reads the archive through these callbacks, over the bytes already
// in memory. Each handle opened gets a cursor of its own.
struct Cursor {
    std::string_view bytes;
    std::size_t position = 0;
    // A read came up short: minizip asks after one whether the end was an
    // error, and takes a plain end for a byte it has not got.
    bool failed = false;
};

voidpf openCursor(voidpf opaque, const void* /*name*/, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) {
        return nullptr;
    }
    return new Cursor{*static_cast<const std::string_view*>(opaque)};
}

uLong readCursor(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
    auto* cursor = static_cast<Cursor*>(stream);
    const std::size_t left = cursor->bytes.size() - cursor->position;
    const std::size_t got = std::min<std::size_t>(size, left);
    std::copy_n(cursor->bytes.data() + cursor->position, got, static_cast<char*>(buffer));
    cursor->position += got;
    cursor->failed = cursor->failed || got < size;
    return static_cast<uLong>(got);
}

uLong writeNothing(voidpf /*opaque*/, voidpf /*stream*/, const void* /*buffer*/, uLong /*size*/) {
    return 0;
}

ZPOS64_T tellCursor(voidpf /*opaque*/, voidpf stream) {
    return static_cast<Cursor*>(stream)->position;
}

long seekCursor(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* cursor = static_cast<Cursor*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = cursor->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = cursor->bytes.size();
            break;
        default:
            return -1;
    }
    // Past the end is refused here, so a bogus offset in the directory ends
    // as a failed seek.
    if (offset > cursor->bytes.size() - base) {
        return -1;
    }
    cursor->position = static_cast<std::size_t>(base + offset);
    return 0;
}

int closeCursor(voidpf /*opaque*/, voidpf stream) {
    delete static_cast<Cursor*>(stream);
    return 0;
}

int cursorFailed(voidpf /*opaque*/, voidpf stream) {
    return static_cast<Cursor*>(stream)->failed ? 1 : 0;
}

// A handle of minizip's over `bytes`, or null when they hold no ZIP archive.
unzFile openBytes(const std::string_view& bytes) {
    zlib_filefunc64_def functions{};
    functions.zopen64_file = openCursor;
    functions.zread_file = readCursor;
    functions.zwrite_file = writeNothing;
    functions.ztell64_file = tellCursor;
    functions.zseek64_file = seekCursor;
    functions.zclose_file = closeCursor;
    functions.zerror_file = cursorFailed;
    functions.opaque = const_cast<std::string_view*>(&bytes);
    return unzOpen2_64("workbook", &functions);
}

// Closes minizip's handle at the end of the scope.
struct Handle {
    unzFile file;
    ~Handle() {
        if (file != nullptr) {
            unzClose(file);
        }
    }
};

}  // namespace

ProductListError encryptedFile() {
    return ProductListError("file dilindungi kata sandi; simpan tanpa kata sandi lalu coba lagi");
}

std::string megabytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

ZipArchive::ZipArchive(std::string_view bytes) : bytes_(bytes) {
    const Handle archive{openBytes(bytes_)};
    if (archive.file == nullptr) {
        throw corrupt();
    }
    // A name is at most 65535 bytes: its length is two bytes of the header.
    std::vector<char> name(65536);
    for (int step = unzGoToFirstFile(archive.file); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(archive.file)) {
        unz_file_info64 info;
        unz64_file_pos position;
        if (step != UNZ_OK ||
            unzGetCurrentFileInfo64(archive.file, &info, name.data(), name.size(), nullptr, 0,
                                    nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(archive.file, &position) != UNZ_OK) {
            throw corrupt();
        }
        // Each member's own header must agree with the directory; opened
        // raw, nothing is inflated for it.
        if (info.compression_method == kStored || info.compression_method == kDeflated) {
            if (unzOpenCurrentFile2(archive.file, nullptr, nullptr, 1) != UNZ_OK) {
                throw corrupt();
            }
            unzCloseCurrentFile(archive.file);
        }
        entries_.emplace(
            std::string(name.data(), std::min<std::size_t>(info.size_filename, name.size() - 1)),
            Entry{position.pos_in_zip_directory, position.num_of_file, info.flag,
                  info.compression_method, info.uncompressed_size});
    }
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::has(std::string_view member) const {
    return entries_.find(member) != entries_.end();
}

std::unique_ptr<ZipArchive::Member> ZipArchive::open(std::string_view member,
                                                     std::size_t budget) const {
    const std::string name(member);
    const auto found = entries_.find(member);
    if (found == entries_.end()) {
        throw ProductListError("bagian " + quotedName(name) + " tidak ada di arsip");
    }
    const Entry& entry = found->second;
    // Bit 0 of the general purpose flag: the member is encrypted.
    if ((entry.flag & 1) != 0) {
        throw encryptedFile();
    }
    if (entry.size > budget) {
        throw tooLarge(name, budget);
    }
    if (entry.method != kStored && entry.method != kDeflated) {
        throw ProductListError("bagian " + quotedName(name) +
                               " dikemas dengan cara yang tidak dikenal");
    }
    // A handle of its own for each member, so that members read side by
    // side do not share minizip's one current member.
    Handle file{openBytes(bytes_)};
    unz64_file_pos position{entry.directoryOffset, entry.fileNumber};
    if (file.file == nullptr || unzGoToFilePos64(file.file, &position) != UNZ_OK ||
        unzOpenCurrentFile(file.file) != UNZ_OK) {
        throw corrupt();
    }
    auto opened = std::unique_ptr<Member>(new Member(file.file, name, budget, entry.size));
    file.file = nullptr;
    return opened;
}

std::string ZipArchive::contents(std::string_view member, std::size_t budget) const {
    const auto opened = open(member, budget);
    std::string bytes;
    char chunk[65536];
    while (const std::size_t got = opened->read(chunk, sizeof chunk)) {
        bytes.append(chunk, got);
    }
    return bytes;
}

ZipArchive::Member::Member(void* file, std::string name, std::size_t budget, std::uint64_t declared)
    : file_(file), name_(std::move(name)), budget_(budget), declared_(declared) {}

ZipArchive::Member::~Member() {
    unzClose(file_);
}

std::size_t ZipArchive::Member::read(char* buffer, std::size_t size) {
    if (finished_) {
        return 0;
    }
    // One byte past the budget is asked for, so a member of exactly the
    // budget reads and one byte more is seen.
    const std::size_t room = budget_ - read_ + 1;
    const auto ask = static_cast<unsigned>(std::min({size, room, std::size_t{INT_MAX}}));
    const int got = unzReadCurrentFile(file_, buffer, ask);
    if (got < 0) {
        throw corruptMember(name_);
    }
    if (got == 0) {
        finished_ = true;
        // minizip compares the checksum only here, and only when the member
        // gave all the bytes it declares.
        if (unzCloseCurrentFile(file_) != UNZ_OK || read_ != declared_) {
            throw corruptMember(name_);
        }
        return 0;
    }
    read_ += static_cast<std::size_t>(got);
    if (read_ > budget_) {
        throw tooLarge(name_, budget_);
    }
    return static_cast<std::size_t>(got);
}

}  // namespace kalvor
