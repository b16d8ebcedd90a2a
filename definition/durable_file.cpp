#include "durable_file.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <random>
#include <string>

namespace kalvor {

namespace {

namespace fs = std::filesystem;

// Unique, so that two running copies of the program never share a file.
fs::path tempPathBeside(const fs::path& target) {
    static constexpr std::u8string_view kDigits = u8"0123456789abcdef";
    std::random_device device;
    std::uint64_t value = (std::uint64_t{device()} << 32) | device();
    std::u8string suffix = u8".";
    for (int i = 0; i < 16; ++i, value >>= 4) {
        suffix.push_back(kDigits[value & 0xF]);
    }
    suffix += u8".tmp";
    fs::path temp = target;
    temp += suffix;
    return temp;
}

// Saving through a link updates the file it points to, as the user set it
// up; only a regular file (or none) is ever replaced, never a device.
fs::path replaceableFile(const fs::path& target) {
    const fs::path real = fs::is_symlink(target) ? fs::weakly_canonical(target) : target;
    const fs::file_status status = fs::status(real);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw fs::filesystem_error("Not a regular file", real,
                                   std::make_error_code(std::errc::invalid_argument));
    }
    return real;
}

// A file its owner made read-only is not replaced: saving over it fails as
// writing into it would. The new file keeps the old one's permissions.
std::optional<fs::perms> permissionsToKeep(const fs::path& file) {
    std::error_code missing;
    const fs::file_status status = fs::status(file, missing);
    if (!fs::exists(status)) {
        return std::nullopt;
    }
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        throw fs::filesystem_error("Read-only file", file,
                                   std::make_error_code(std::errc::permission_denied));
    }
    return status.permissions();
}

bool isRefusal(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// The folder takes no new file but the file itself may be written (a shared
// folder an administrator prepared): it is written in place, as QSaveFile's
// direct-write fallback does. Its owner and permissions stay; a failure
// part-way leaves it half-written, which only this case risks.
void writeInPlace(const fs::path& file, std::string_view bytes,
                  const std::optional<fs::file_time_type>& modified) {
    writeFileSynced(file, bytes, FileCreation::truncate);
    if (modified) {
        // Only the owner may set a time; the bytes are what was asked for.
        std::error_code notOwner;
        fs::last_write_time(file, *modified, notOwner);
    }
}

void writeBeside(const fs::path& target, std::string_view bytes,
                 const std::optional<fs::file_time_type>& modified) {
    const fs::path real = replaceableFile(target);
    const std::optional<fs::perms> permissions = permissionsToKeep(real);
    const fs::path temp = tempPathBeside(real);
    try {
        writeFileSynced(temp, bytes, FileCreation::newOnly);
    } catch (const fs::filesystem_error& failure) {
        if (!permissions || !isRefusal(failure.code())) {
            throw;  // no file to write into, or a failure of another kind
        }
        writeInPlace(real, bytes, modified);
        return;
    }
    try {
        if (permissions) {
            keepOwner(real, temp);
            fs::permissions(temp, *permissions);
        }
        if (modified) {
            fs::last_write_time(temp, *modified);
        }
        // Looked at again just before: a device, FIFO or socket put there
        // while the bytes were written is not replaced either.
        replaceableFile(real);
        renameOver(temp, real);
    } catch (const fs::filesystem_error&) {
        std::error_code ignored;  // the failure being reported is the one above
        fs::remove(temp, ignored);
        throw;
    }
}

std::string readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw fs::filesystem_error("Cannot open", file, std::make_error_code(std::errc::io_error));
    }
    std::string bytes;
    std::array<char, 4096> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        throw fs::filesystem_error("Cannot read", file, std::make_error_code(std::errc::io_error));
    }
    return bytes;
}

}  // namespace

void replaceFile(const fs::path& target, std::string_view bytes) {
    writeBeside(target, bytes, std::nullopt);
}

void copyFileOver(const fs::path& source, const fs::path& target) {
    const std::string bytes = readWholeFile(source);
    writeBeside(target, bytes, fs::last_write_time(source));
}

}  // namespace kalvor
