#include "file_problem.h"

#include "quoted_text.h"

namespace kalvor {

namespace fs = std::filesystem;

namespace {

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
    if (error == std::errc::too_many_symbolic_link_levels) {
        return "tautan simbolik melingkar";
    }
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted) {
        return "akses ditolak";
    }
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory ||
        status.type() == fs::file_type::not_found) {
        const std::string folder = folderProblem(file);
        return folder.empty() ? "file tidak ada" : folder;
    }
    if (error == std::errc::io_error) {
        return "pembacaan gagal";
    }
    if (error == std::errc::filename_too_long) {
        return "nama file terlalu panjang";
    }
    return "kesalahan sistem " + std::to_string(error.value());
}

}  // namespace kalvor
