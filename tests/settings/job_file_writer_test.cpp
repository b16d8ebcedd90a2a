// A job written to a file: only a regular file, or a new name in a folder,
// is ever replaced, and a disk that fills up says so and leaves what was
// there. The special files are made in a folder of the test's own.
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "settings/job_file.h"
#include "tests/support/special_files.h"

namespace fs = std::filesystem;

namespace {

using Maker = std::function<bool(const fs::path&)>;  // false: cannot be made here

fs::path folderOf(const QTemporaryDir& dir) {
    return fs::path(dir.path().toStdU16String());
}

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of /dev/null's node, as only root may make one.
bool makeNullDevice(const fs::path& at) {
    return ::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

std::string failureOf(const fs::path& file, std::string_view bytes) {
    try {
        kalvor::writeJobFile(file, bytes);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "written";
}

// A small file system of its own, where the test may mount one.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directory(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) {
            ::umount(at_.c_str());
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

  private:
    fs::path at_;
    bool mounted_ = false;
};

}  // namespace

Q_DECLARE_METATYPE(Maker)
Q_DECLARE_METATYPE(fs::file_type)

class JobFileWriterTest : public QObject {
    Q_OBJECT

  private slots:
    // The node stays what it was, and the reason is named.
    void refusesAnythingButARegularFile_data() {
        QTest::addColumn<Maker>("make");
        QTest::addColumn<bool>("throughALink");
        QTest::addColumn<fs::file_type>("kind");
        const struct {
            const char* name;
            Maker make;
            fs::file_type kind;
        } nodes[] = {
            {"FIFO", kalvor::testing::makeFifo, fs::file_type::fifo},
            {"socket", kalvor::testing::makeSocket, fs::file_type::socket},
            {"device", makeNullDevice, fs::file_type::character},
        };
        for (const auto& node : nodes) {
            for (const bool link : {false, true}) {
                QTest::newRow((std::string(node.name) + (link ? " through a link" : "")).c_str())
                    << node.make << link << node.kind;
            }
        }
    }
    void refusesAnythingButARegularFile() {
        QFETCH(Maker, make);
        QFETCH(bool, throughALink);
        QFETCH(fs::file_type, kind);
        QTemporaryDir dir;
        const fs::path node = folderOf(dir) / "node";
        if (!make(node)) {
            QSKIP("this node cannot be made here (a device needs root)");
        }
        const fs::path named = throughALink ? folderOf(dir) / "label.prn" : node;
        if (throughALink) {
            fs::create_symlink("node", named);
        }

        const std::string failure = failureOf(named, "^XA^XZ");

        QCOMPARE(failure, "Pekerjaan cetak tidak dapat ditulis ke \"" + named.string() +
                              "\": bukan file biasa");
        QCOMPARE(fs::symlink_status(node).type(), kind);
        QCOMPARE(fs::is_symlink(named), throughALink);
        QCOMPARE(std::distance(fs::directory_iterator(folderOf(dir)), fs::directory_iterator()),
                 throughALink ? 2 : 1);
    }

    void writesARegularFileOrANewName_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("over a file") << true;
        QTest::newRow("a new name") << false;
    }
    void writesARegularFileOrANewName() {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const fs::path file = folderOf(dir) / "label.prn";
        if (existing) {
            std::ofstream(file) << "lama";
        }
        QCOMPARE(failureOf(file, "^XA^XZ"), std::string("written"));
        QCOMPARE(fileText(file), std::string("^XA^XZ"));
    }

    // The old file stays whole, and no temporary file is left.
    void aFullDiskSaysSo_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("over a file") << true;
        QTest::newRow("a new name") << false;
    }
    void aFullDiskSaysSo() {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const SmallDisk disk(folderOf(dir) / "disk");
        if (!disk.mounted()) {
            QSKIP("a small file system cannot be mounted here");
        }
        const fs::path file = folderOf(dir) / "disk" / "label.prn";
        if (existing) {
            std::ofstream(file) << "lama";
        }

        const std::string failure = failureOf(file, std::string(256 * 1024, 'A'));

        QCOMPARE(failure,
                 "Pekerjaan cetak tidak dapat ditulis ke \"" + file.string() + "\": disk penuh");
        QCOMPARE(fs::exists(file), existing);
        if (existing) {
            QCOMPARE(fileText(file), std::string("lama"));
        }
        QCOMPARE(
            std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
            existing ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(JobFileWriterTest)
#include "job_file_writer_test.moc"
