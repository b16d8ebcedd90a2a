// Definition files that are not what they seem: a FIFO, a device, a file
// that never ends, a line of many megabytes. Loading them must neither
// block nor fill the memory.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "definition/definition_file.h"
#include "definition/definition_store.h"
#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "definition/product_list.h"
#include "recording_messages.h"
#include "test_files.h"

namespace kalvor {
namespace {

namespace fs = std::filesystem;
using test::fixture;
using test::folderEntries;
using test::readBytes;
using test::RecordingMessages;
using test::TempFolder;
using test::writeBytes;
using Names = std::vector<std::string>;

const RecordingMessages::Shown kError{"Error", "Tidak dapat mengakses data file..",
                                      MessageIcon::Error};

// Should a load wait for a writer at a FIFO, this opens the FIFOs for writing
// after a while, so that the test fails instead of hanging.
class FifoUnblocker {
  public:
    explicit FifoUnblocker(std::vector<fs::path> fifos)
        : fifos_(std::move(fifos)), thread_([this] { watch(); }) {}
    ~FifoUnblocker() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    FifoUnblocker(const FifoUnblocker&) = delete;
    FifoUnblocker& operator=(const FifoUnblocker&) = delete;

    bool hadToUnblock() const { return unblocked_; }

  private:
    void watch() {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) {
            return;
        }
        unblocked_ = true;
        for (const fs::path& fifo : fifos_) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    std::vector<fs::path> fifos_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> unblocked_ = false;
    std::thread thread_;
};

class UnusualFileTest : public ::testing::Test {
  protected:
    void makeFifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }

    void expectInitialFields() {
        for (const FieldSpec& spec : fieldTable()) {
            EXPECT_EQ(fields.text(spec.name), spec.initial) << spec.name;
        }
    }

    TempFolder folder;
    MemoryFields fields;
    RecordingMessages messages;
    DefinitionStore store{fields, messages, folder.path()};
};

TEST_F(UnusualFileTest, FifoAsTheDefaultFileIsNotReadAndCannotBeSaved) {
    makeFifo(store.defaultFile());
    {
        const FifoUnblocker unblocker({store.defaultFile()});
        store.loadAtStart();
        EXPECT_FALSE(unblocker.hadToUnblock()) << "loading waited for a writer";
    }
    expectInitialFields();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(store.SimpanData());
    EXPECT_EQ(messages.shown, std::vector{kError});
    EXPECT_TRUE(fs::is_fifo(store.defaultFile()));
}

TEST_F(UnusualFileTest, FifoAsTheImportFileIsSkippedAndDeleted) {
    writeBytes(store.defaultFile(), fixture("every_field_crlf.str"));
    makeFifo(store.importFile());
    {
        const FifoUnblocker unblocker({store.importFile()});
        store.loadAtStart();
        EXPECT_FALSE(unblocker.hadToUnblock()) << "loading waited for a writer";
    }
    EXPECT_EQ(fields.text(field::edtinggi), "120");  // the default file was loaded
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
    EXPECT_TRUE(messages.shown.empty());
}

// An endless stream of zero bytes: one line that never ends.
TEST_F(UnusualFileTest, LinkToAnEndlessDeviceIsNotRead) {
    fs::create_symlink("/dev/zero", store.defaultFile());
    fs::create_symlink("/dev/zero", store.importFile());
    store.loadAtStart();
    expectInitialFields();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
}

// A regular file of a gigabyte that takes no room on the disk: reading stops
// at the bound, as at the end of the file. The second line ends just before
// the bound, the third begins on it.
TEST_F(UnusualFileTest, ReadingStopsAtTheBound) {
    const fs::path file = folder / "besar.str";
    {
        std::ofstream out(file, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(kDefinitionReadLimit - 8));
        out << "\nUPC-A\r\n"
            << "4006381333931\r\n";
    }
    fs::resize_file(file, std::uintmax_t{1} << 30);
    store.BukaData(file);
    EXPECT_EQ(fields.text(field::cbxtipe), "UPC-A");
    EXPECT_EQ(fields.text(field::edkode), "8995232700427");
}

long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 50 MB code line: the field takes its first 25 characters, the lines
// after it still count, and the memory stays flat meanwhile. The control
// bytes in front are dropped before the field's limit counts.
TEST_F(UnusualFileTest, LineOfFiftyMegabytesKeepsOnlyWhatTheFieldTakes) {
    const fs::path file = folder / "panjang.str";
    {
        std::ofstream out(file, std::ios::binary);
        out << "ULANG\r\nCode 39\r\n" << std::string(1000, '\x01');
        const std::string chunk(1 << 20, 'A');
        for (int i = 0; i < 50; ++i) {
            out << chunk;
        }
        out << "\r\n77\r\n";
    }
    const long before = peakMemoryKiB();
    store.BukaData(file);
    EXPECT_LT(peakMemoryKiB() - before, 16 * 1024) << "KiB more at the peak";
    EXPECT_EQ(fields.text(field::edkode), std::string(25, 'A'));
    EXPECT_EQ(fields.text(field::edtinggi), "77");
}

// A product list that cannot be reached is named, with the reason in the
// program's words: the system's own text never shows.
struct UnreachableList {
    std::string name;
    std::function<fs::path(const fs::path& folder)> make;  // the list's path
    bool asNobody;       // read by a user that file modes apply to
    std::string reason;  // FOLDER stands for the folder the list is made in
};

void PrintTo(const UnreachableList& c, std::ostream* out) {
    *out << c.name;
}

std::vector<UnreachableList> unreachableLists() {
    return {
        {"LinkToItself",
         [](const fs::path& folder) {
             fs::create_symlink("loop.csv", folder / "loop.csv");
             return folder / "loop.csv";
         },
         false, "tautan simbolik melingkar"},
        {"LinkLoopOnTheWay",
         [](const fs::path& folder) {
             fs::create_symlink("b", folder / "a");
             fs::create_symlink("a", folder / "b");
             return folder / "a" / "loop.csv";
         },
         false, "tautan simbolik melingkar"},
        {"Fifo",
         [](const fs::path& folder) {
             ::mkfifo((folder / "fifo.csv").c_str(), 0644);
             return folder / "fifo.csv";
         },
         false, "bukan file biasa"},
        {"Missing", [](const fs::path& folder) { return folder / "tidak-ada.csv"; }, false,
         "file tidak ada"},
        {"InAFolderThatIsMissing",
         [](const fs::path& folder) { return folder / "tidak-ada" / "lagi" / "daftar.csv"; }, false,
         "folder \"FOLDER/tidak-ada\" tidak ada"},
        {"UnderAFile",
         [](const fs::path& folder) {
             writeBytes(folder / "berkas", "kode\n");
             return folder / "berkas" / "daftar.csv";
         },
         false, "\"FOLDER/berkas\" bukan folder"},
        {"InAFolderTheUserMayNotEnter",
         [](const fs::path& folder) {
             fs::create_directory(folder / "rahasia");
             writeBytes(folder / "rahasia" / "daftar.csv", "kode\n12345670\n");
             fs::permissions(folder / "rahasia", fs::perms(0700));
             return folder / "rahasia" / "daftar.csv";
         },
         true, "akses ditolak"},
        {"FileTheUserMayNotRead",
         [](const fs::path& folder) {
             writeBytes(folder / "daftar.csv", "kode\n12345670\n");
             fs::permissions(folder / "daftar.csv", fs::perms(0600));
             return folder / "daftar.csv";
         },
         true, "akses ditolak"},
    };
}

class UnreachableListTest : public ::testing::TestWithParam<UnreachableList> {};

TEST_P(UnreachableListTest, IsNamedWithItsReason) {
    const UnreachableList& c = GetParam();
    if (c.asNobody && ::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to act as another user";
    }
    const TempFolder folder;
    fs::permissions(folder.path(), fs::perms(0755));
    const fs::path list = c.make(folder.path());
    const auto read = [&]() -> std::string {
        try {
            readProductList(list);
            return "read";
        } catch (const ProductListError& e) {
            return e.what();
        }
    };

    const std::string message = c.asNobody ? test::asNobody(read) : read();

    std::string reason = c.reason;
    if (const std::size_t at = reason.find("FOLDER"); at != std::string::npos) {
        reason.replace(at, 6, folder.path().string());
    }
    EXPECT_EQ(message, "Daftar produk \"" + list.filename().string() +
                           "\" tidak dapat dibaca: " + reason + ".");
}

INSTANTIATE_TEST_SUITE_P(Lists, UnreachableListTest, ::testing::ValuesIn(unreachableLists()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
#endif
