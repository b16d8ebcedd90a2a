#include "zip_archive.h"

#include <zip.h>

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

ProductListError fileFailure(zip_file* file, const std::string& member) {
    const int code = zip_error_code_zip(zip_file_get_error(file));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) {
        return encryptedFile();
    }
    return ProductListError("bagian " + quotedName(member) + " rusak (arsip ZIP rusak)");
}

}  // namespace

ProductListError encryptedFile() {
    return ProductListError("file dilindungi kata sandi; simpan tanpa kata sandi lalu coba lagi");
}

std::string megabytes(std::size_t bytes) {
    return std::to_string(bytes / (1024 * 1024)) + " MB";
}

ZipArchive::ZipArchive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
        archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (archive_ == nullptr) {
            zip_source_free(source);
        }
    }
    zip_error_fini(&error);
    if (archive_ == nullptr) {
        throw corrupt();
    }
}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

bool ZipArchive::has(std::string_view member) const {
    return zip_name_locate(archive_, std::string(member).c_str(), 0) >= 0;
}

std::unique_ptr<ZipArchive::Member> ZipArchive::open(std::string_view member,
                                                     std::size_t budget) const {
    const std::string name(member);
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) {
        throw ProductListError("bagian " + quotedName(name) + " tidak ada di arsip");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        throw corrupt();
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
        throw encryptedFile();
    }
    if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > budget) {
        throw tooLarge(name, budget);
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        const int code = zip_error_code_zip(zip_get_error(archive_));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_ENCRNOTSUPP) {
            throw encryptedFile();
        }
        if (code == ZIP_ER_COMPNOTSUPP) {
            throw ProductListError("bagian " + quotedName(name) +
                                   " dikemas dengan cara yang tidak dikenal");
        }
        throw corrupt();
    }
    return std::unique_ptr<Member>(new Member(file, name, budget));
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

ZipArchive::Member::Member(zip_file* file, std::string name, std::size_t budget)
    : file_(file), name_(std::move(name)), budget_(budget) {}

ZipArchive::Member::~Member() {
    zip_fclose(file_);
}

std::size_t ZipArchive::Member::read(char* buffer, std::size_t size) {
    // One byte past the budget is asked for, so a member of exactly the
    // budget reads and one byte more is seen.
    const std::size_t room = budget_ - read_ + 1;
    const zip_int64_t got = zip_fread(file_, buffer, std::min(size, room));
    if (got < 0) {
        throw fileFailure(file_, name_);
    }
    read_ += static_cast<std::size_t>(got);
    if (read_ > budget_) {
        throw tooLarge(name_, budget_);
    }
    return static_cast<std::size_t>(got);
}

}  // namespace kalvor
