#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <streambuf>

namespace kalvor {

// A regular file open for reading. Anything else (a FIFO, a device, a folder)
// is refused before the first byte is read, and opening never waits for a
// writer at the other end. Failures throw std::filesystem::filesystem_error.
class RegularFile {
  public:
    explicit RegularFile(const std::filesystem::path& file);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Up to `size` bytes into `buffer`; 0 at the end of the file.
    std::size_t read(char* buffer, std::size_t size);

  private:
    std::filesystem::path path_;
    std::intptr_t handle_;  // a file descriptor, or a Windows HANDLE
};

// A RegularFile as a stream buffer, for std::istream. A read failure makes
// the stream bad.
class RegularFileBuffer : public std::streambuf {
  public:
    explicit RegularFileBuffer(RegularFile& file) : file_(file) {}

  protected:
    int_type underflow() override;

  private:
    RegularFile& file_;
    std::array<char, 65536> chunk_{};
};

}  // namespace kalvor
