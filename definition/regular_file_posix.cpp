// Opening and reading a regular file on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "regular_file.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const char* what, const fs::path& file, int error) {
    throw fs::filesystem_error(what, file, std::error_code(error, std::generic_category()));
}

}  // namespace

RegularFile::RegularFile(const fs::path& file) : path_(file) {
    // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fail("Cannot open", file, errno);
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        fail("Cannot open", file, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        fail("Not a regular file", file, EINVAL);
    }
    handle_ = fd;
}

RegularFile::~RegularFile() {
    ::close(static_cast<int>(handle_));
}

std::size_t RegularFile::read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(handle_), buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            fail("Cannot read", path_, errno);
        }
    }
}

}  // namespace kalvor
