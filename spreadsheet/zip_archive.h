#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kalvor {

// A ZIP archive held in memory (a workbook's bytes), read with minizip. Its
// members are read in pieces, each with a byte budget counted as the bytes
// come out of the inflater: the sizes the archive declares are not trusted,
// so a member that unpacks to gigabytes stops at the budget. Every failure
// throws ProductListError with the reason in the user's words.
class ZipArchive {
  public:
    // `bytes` must outlive the archive. Refuses an archive whose directory
    // and member headers disagree.
    explicit ZipArchive(std::string_view bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool has(std::string_view member) const;

    // One member opened for reading, at most `budget` bytes of it.
    class Member {
      public:
        ~Member();
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

        // Up to `size` bytes into `buffer`; 0 at the member's end. Throws when
        // the member unpacks past its budget or its data is corrupt.
        std::size_t read(char* buffer, std::size_t size);
        const std::string& name() const { return name_; }

      private:
        friend class ZipArchive;
        // `file` is minizip's handle, its current member open for reading.
        Member(void* file, std::string name, std::size_t budget, std::uint64_t declared);

        void* file_;
        std::string name_;
        std::size_t budget_;
        std::uint64_t declared_;
        std::size_t read_ = 0;
        bool finished_ = false;
    };

    // Throws for a missing member, an encrypted one, one compressed in a way
    // minizip cannot inflate, and one that declares more than `budget` bytes.
    std::unique_ptr<Member> open(std::string_view member, std::size_t budget) const;

    // The whole member, at most `budget` bytes.
    std::string contents(std::string_view member, std::size_t budget) const;

  private:
    // A member as the central directory describes it, and where minizip
    // finds it again.
    struct Entry {
        std::uint64_t directoryOffset;
        std::uint64_t fileNumber;
        unsigned long flag;
        unsigned long method;
        std::uint64_t size;
    };

    std::string_view bytes_;
    std::map<std::string, Entry, std::less<>> entries_;
};

class ProductListError;

// The error of a workbook saved with a password.
ProductListError encryptedFile();

// "N MB" of a budget, as the messages name it.
std::string megabytes(std::size_t bytes);

}  // namespace kalvor
