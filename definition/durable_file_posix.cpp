// The disk-level steps of durable_file.h on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "durable_file.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& file, int error) {
    throw fs::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

void writeAll(int fd, std::string_view bytes, const fs::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            fail("Cannot write", file, errno);
        }
        if (written == 0) {  // no progress: the disk takes nothing more
            fail("Cannot write", file, ENOSPC);
        }
        bytes.remove_prefix(written < 0 ? 0 : static_cast<std::size_t>(written));
    }
}

void writeSyncClose(int fd, std::string_view bytes, const fs::path& file) {
    try {
        writeAll(fd, bytes, file);
        if (::fsync(fd) != 0) {
            fail("Cannot flush", file, errno);
        }
    } catch (const fs::filesystem_error&) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) {
        fail("Cannot close", file, errno);
    }
}

// Makes a rename itself survive a power cut. The file is already in place
// when this runs, and some file systems cannot sync a folder at all, so a
// failure here does not undo the save.
void syncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        static_cast<void>(::fsync(fd));
        ::close(fd);
    }
}

}  // namespace

void writeFileSynced(const fs::path& file, std::string_view bytes, FileCreation creation) {
    const bool newOnly = creation == FileCreation::newOnly;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (newOnly ? O_EXCL : O_TRUNC);
    const int fd = ::open(file.c_str(), flags, 0666);
    if (fd < 0) {
        fail("Cannot create", file, errno);
    }
    try {
        writeSyncClose(fd, bytes, file);
    } catch (const fs::filesystem_error&) {
        if (newOnly) {
            ::unlink(file.c_str());  // a file made here is not left half-written
        }
        throw;
    }
}

void keepOwner(const fs::path& from, const fs::path& to) {
    struct stat owner {};
    if (::stat(from.c_str(), &owner) != 0) {
        fail("Cannot read the owner", from, errno);
    }
    if (::chown(to.c_str(), owner.st_uid, owner.st_gid) == 0) {
        return;
    }
    if (errno == EPERM) {  // not allowed to give the file away: keep the group
        if (::chown(to.c_str(), static_cast<uid_t>(-1), owner.st_gid) == 0 || errno == EPERM) {
            return;
        }
    }
    fail("Cannot set the owner", to, errno);
}

void renameOver(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        fail("Cannot replace", to, errno);
    }
    syncFolder(to.parent_path());
}

}  // namespace kalvor
