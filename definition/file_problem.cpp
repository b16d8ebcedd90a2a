#include "file_problem.h"

#include <array>
#include <cerrno>
#include <utility>

#include "quoted_text.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

// The first folder on the way to `file` that is missing or is no folder;
// empty when every one is there.
std::string folderProblem(const fs::path& file) {
    fs::path folder;
    for (const fs::path& part : file.parent_path()) {
        folder /= part;
        std::error_code unknown;
        const fs::file_status status = fs::status(folder, unknown);
        if (status.type() == fs::file_type::not_found) {
            return "folder " + quotedPath(folder) + " tidak ada";
        }
        if (fs::exists(status) && !fs::is_directory(status)) {
            return quotedPath(folder) + " bukan folder";
        }
    }
    return {};
}

// clang-format off
constexpr std::array kProblems{
    std::pair{std::errc::too_many_symbolic_link_levels, "tautan simbolik melingkar"},
    std::pair{std::errc::permission_denied,             "akses ditolak"},
    std::pair{std::errc::operation_not_permitted,       "akses ditolak"},
    std::pair{std::errc::no_space_on_device,            "disk penuh"},
    std::pair{std::errc::file_too_large,                "file terlalu besar untuk disk ini"},
    std::pair{std::errc::read_only_file_system,         "disk hanya dapat dibaca"},
};

// Said only where the file system did not find the file either: a missing
// file is the likelier cause of these.
constexpr std::array kOtherProblems{
    std::pair{std::errc::io_error,                      "pembacaan gagal"},
    std::pair{std::errc::filename_too_long,             "nama file terlalu panjang"},
};
// clang-format on

template <typename Problems>
const char* problemOf(const Problems& problems, const std::error_code& error) {
    for (const auto& [code, text] : problems) {
        if (error == code) {
            return text;
        }
    }
    return nullptr;
}

// A user's disk quota used up is a full disk to the user; not every system
// names it.
bool quotaExceeded(const std::error_code& error) {
#ifdef EDQUOT
    return error.category() == std::generic_category() && error.value() == EDQUOT;
#else
    static_cast<void>(error);
    return false;
#endif
}

}  // namespace

std::string fileProblem(const fs::path& file, const std::error_code& error) {
    std::error_code unknown;  // a status that cannot be read says nothing here
    const fs::file_status status = fs::status(file, unknown);
    if (fs::is_directory(status)) {
        return "ini sebuah folder, bukan file";
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return "bukan file biasa";
    }
    if (quotaExceeded(error)) {
        return "disk penuh (kuota habis)";
    }
    if (const char* text = problemOf(kProblems, error)) {
        return text;
    }
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
        status.type() == fs::file_type::not_found) {
        const std::string folder = folderProblem(file);
        return folder.empty() ? "file tidak ada" : folder;
    }
    if (const char* text = problemOf(kOtherProblems, error)) {
        return text;
    }
    return "kesalahan sistem " + std::to_string(error.value());
}

}  // namespace kalvor
