/*
 * Tests DefinitionStore, which ties a LabelFields object and a message sink to a folder that holds
 * the default definition file and an import file. BukaData loads a file, and first creates it from
 * the built-in defaults when it is missing. SimpanData writes the fields to the default file and
 * reports through the messages. saveAs saves, then copies the saved file to another name.
 * loadAtStart reads the default file, then the import file, and deletes the import file. Each test
 * runs in a temporary folder with a recording message sink. The failure cases need the previous
 * file to survive unchanged and no stray file to be left behind.
 */
#include "definition/definition_store.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "definition/definition_file.h"
#include "definition/field_table.h"
#include "definition/memory_fields.h"
#include "recording_messages.h"
#include "test_files.h"
#include "tests/support/default_set_up.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif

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
using Shown = RecordingMessages::Shown;

// The two messages the store is expected to show: kSaved after a save that worked, and kError when
// a file cannot be written, created or copied. An existing path that cannot be read shows nothing.
const Shown kSaved{"Informasi", "Data telah disimpan", MessageIcon::Information};
const Shown kError{"Error", "Tidak dapat mengakses data file..", MessageIcon::Error};
const std::string k25Digits = "1234567890123456789012345";

// Used where nothing should have loaded: every field at its table initial and neither alignment
// check. The built-in defaults differ from this, since they check the left command.
void expectInitialFields(const LabelFields& fields) {
    for (const FieldSpec& spec : fieldTable()) {
        EXPECT_EQ(fields.text(spec.name), spec.initial) << spec.name;
    }
    EXPECT_FALSE(fields.checked(menu::MenuRataKiri));
    EXPECT_FALSE(fields.checked(menu::MenuRataTengah));
}

class StoreTest : public ::testing::Test {
  protected:
    // What a user may leave in the window: a Code 39 code as long as that
    // symbology allows, in both modes, and centring on.
    void setEveryField() {
        fields.setMaxLength(field::edkode, 25);
        fields.setMaxLength(field::edkodeUrut, 25);
        for (const FieldSpec& spec : fieldTable()) {
            fields.setText(spec.name, spec.kind == FieldKind::Digits
                                          ? std::to_string(100 + definitionLine(spec.name))
                                          : "Baris " + std::to_string(definitionLine(spec.name)) +
                                                " \xE2\x82\xAC");
        }
        fields.setText(field::cbxtipe, "Code 39");
        fields.setText(field::edkode, "KODE-39.$%+ABCDEFGHIJKLMN");
        fields.setText(field::edkodeUrut, k25Digits);
        fields.setChecked(menu::MenuRataTengah, true);
    }

    // The order matters: members are built in declaration order, so folder, fields and messages
    // exist before store, which takes the first two by reference along with the folder path.
    TempFolder folder;
    MemoryFields fields;
    RecordingMessages messages;
    DefinitionStore store{fields, messages, folder.path()};
};

TEST_F(StoreTest, FilesLiveInTheGivenFolder) {
    EXPECT_EQ(store.defaultFile(), folder / "defcfg.str");
    EXPECT_EQ(store.importFile(), folder / "debaca.txt");
}

// An empty path means the default file. The store writes the built-in bytes there and then loads
// them, so the fields take the defaults: 41, 5, 0 and left checked. Nothing is shown and no other
// file is left in the folder.
TEST_F(StoreTest, MissingDefaultFileIsCreatedWithTheDefaultsAndLoaded) {
    store.BukaData({});
    EXPECT_EQ(readBytes(store.defaultFile()), testing::defaultDefinitionFile());
    EXPECT_EQ(fields.text(field::edtinggi), "41");
    EXPECT_EQ(fields.text(field::edjml), "5");
    EXPECT_EQ(fields.text(field::edLebar), "0");
    EXPECT_TRUE(fields.checked(menu::MenuRataKiri));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
}

// A chosen path is created where it points, and the default file is not touched.
TEST_F(StoreTest, MissingChosenFileIsCreatedThere) {
    fs::create_directory(folder / "lain");
    store.BukaData(folder / "lain" / "baru.str");
    EXPECT_EQ(readBytes(folder / "lain" / "baru.str"), testing::defaultDefinitionFile());
    EXPECT_FALSE(fs::exists(store.defaultFile()));
    EXPECT_EQ(fields.text(field::edtinggi), "41");
}

TEST_F(StoreTest, SimpanDataWritesEveryFieldAndSaysSo) {
    setEveryField();
    EXPECT_TRUE(store.SimpanData());
    EXPECT_EQ(readBytes(store.defaultFile()), writeDefinition(fields));
    EXPECT_EQ(messages.shown, std::vector<Shown>{kSaved});
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
}

TEST_F(StoreTest, SavedSetUpComesBackWhole) {
    setEveryField();
    ASSERT_TRUE(store.SimpanData());

    // A second store on fresh fields stands for the next start, so the round trip also shows that
    // the saved Code 39 lines widen the limits again before the codes are read.
    MemoryFields loaded;  // as at the next start: code limits back at 13
    DefinitionStore next(loaded, messages, folder.path());
    next.BukaData({});
    for (const FieldSpec& spec : fieldTable()) {
        EXPECT_EQ(loaded.text(spec.name), fields.text(spec.name)) << spec.name;
    }
    EXPECT_FALSE(loaded.checked(menu::MenuRataKiri));
    EXPECT_TRUE(loaded.checked(menu::MenuRataTengah));
}

TEST_F(StoreTest, LowerCaseCodeLoadsAndSavesInCapitals) {
    writeBytes(folder / "kecil.str", fixture("short_lower_code.str"));
    store.BukaData(folder / "kecil.str");
    ASSERT_TRUE(store.SimpanData());
    // The fixture's code is read as ABC-123X in capitals, and the search between CR LFs finds that
    // whole line in the saved file.
    EXPECT_NE(readBytes(store.defaultFile()).find("\r\nABC-123X\r\n"), std::string::npos);
}

// A path that exists but is a folder is neither created nor reported: the fields stay initial and
// no message appears.
TEST_F(StoreTest, ReadingAFolderEndsSilently) {
    fs::create_directory(folder / "map.str");
    store.BukaData(folder / "map.str");
    expectInitialFields(fields);
    EXPECT_TRUE(messages.shown.empty());
}

// Creating the missing file fails because its parent is a regular file. This is reported with
// kError, and since nothing was written, nothing is loaded.
TEST_F(StoreTest, FileThatCannotBeCreatedIsReportedAndNothingLoads) {
    writeBytes(folder / "plain", "a file, not a folder");
    store.BukaData(folder / "plain" / "baru.str");
    expectInitialFields(fields);
    EXPECT_EQ(messages.shown, std::vector<Shown>{kError});
}

// A label field that fails: not a file error, so it must reach the caller.
class BrokenFields : public MemoryFields {
  public:
    // Throws only for edjml, so lines before it in the file are applied and the failure comes
    // mid-read.
    void setText(std::string_view field, std::string_view text) override {
        if (field == field::edjml) {
            throw std::logic_error("broken field");
        }
        MemoryFields::setText(field, text);
    }
};

// The std::logic_error leaves BukaData with no message shown, unlike file errors. edtinggi comes
// before edjml in the file and already holds 41.
TEST(DefinitionStore, OtherFailuresReachTheCaller) {
    TempFolder folder;
    BrokenFields fields;
    RecordingMessages messages;
    DefinitionStore store(fields, messages, folder.path());
    EXPECT_THROW(store.BukaData({}), std::logic_error);
    EXPECT_EQ(fields.text(field::edtinggi), "41");  // lines before the failure stay
    EXPECT_TRUE(messages.shown.empty());
}

// Each failed save: "Error", false, no file left beside it, and the previous
// default file exactly as it was.
void expectFailedSave(DefinitionStore& store, RecordingMessages& messages, const fs::path& folder,
                      const Names& entries) {
    // Earlier messages are cleared first so that only this save's output is compared. The folder
    // listing must equal entries, which rules out a temporary file left beside the target.
    messages.shown.clear();
    EXPECT_FALSE(store.SimpanData());
    EXPECT_EQ(messages.shown, std::vector<Shown>{kError});
    EXPECT_EQ(folderEntries(folder), entries);
}

// The store's folder is a regular file, so nothing can be made inside it, and that file's bytes
// must stay as they were.
TEST(DefinitionStoreSaveFailure, FolderThatIsAFile) {
    TempFolder root;
    writeBytes(root / "plain", "kept");
    MemoryFields fields;
    RecordingMessages messages;
    DefinitionStore store(fields, messages, root / "plain");
    expectFailedSave(store, messages, root.path(), Names{"plain"});
    EXPECT_EQ(readBytes(root / "plain"), "kept");
}

TEST_F(StoreTest, DefaultFileThatIsAFolder) {
    // The default file's path is a folder with a file inside, so the save cannot replace it; both
    // the folder and its file must remain.
    fs::create_directory(store.defaultFile());
    writeBytes(store.defaultFile() / "inside", "kept");
    expectFailedSave(store, messages, folder.path(), Names{"defcfg.str"});
    EXPECT_EQ(readBytes(store.defaultFile() / "inside"), "kept");
}

#ifndef _WIN32
// Lets this process write no file beyond `bytes`: the next write past it
// fails with EFBIG, the way a full disk fails a write part-way. It binds root
// too. SIGXFSZ is ignored meanwhile so that the write returns the error.
class FileSizeLimit {
  public:
    // Only the soft limit, rlim_cur, is lowered. The destructor puts back the previous limits and
    // the SIGXFSZ handler. Copying is deleted so that the restore runs only once.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The first save makes the previous file. With the limit at 16 bytes, the save of the new values
// fails part-way. The default file must still hold the earlier bytes with nothing beside it. The
// limit's scope ends before the file is read back.
TEST_F(StoreTest, WriteFailingPartWayKeepsThePreviousFile) {
    ASSERT_TRUE(store.SimpanData());
    const std::string previous = readBytes(store.defaultFile());
    setEveryField();
    {
        const FileSizeLimit limit(16);
        expectFailedSave(store, messages, folder.path(), Names{"defcfg.str"});
    }
    EXPECT_EQ(readBytes(store.defaultFile()), previous);
}
#endif

#ifdef _WIN32
// Another program holds the default file open and shares it with no one.
TEST_F(StoreTest, LockedFileKeepsThePreviousFile) {
    ASSERT_TRUE(store.SimpanData());
    const std::string previous = readBytes(store.defaultFile());
    // A share mode of 0 opens the file with no sharing, so the store can neither write nor replace
    // it while the handle is open. The handle is closed before readBytes needs the file.
    const HANDLE lock = CreateFileW(store.defaultFile().c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    setEveryField();
    expectFailedSave(store, messages, folder.path(), Names{"defcfg.str"});
    CloseHandle(lock);
    EXPECT_EQ(readBytes(store.defaultFile()), previous);
}
#endif

// Read-only by its owner's choice: the save fails, even for root, and the
// file stays as it was.
TEST_F(StoreTest, ReadOnlyDefaultFileIsNotReplaced) {
    ASSERT_TRUE(store.SimpanData());
    const std::string previous = readBytes(store.defaultFile());
    // The file is made read-only for every class; the owner's write bit is added back at the end
    // of the test.
    fs::permissions(store.defaultFile(),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    setEveryField();
    expectFailedSave(store, messages, folder.path(), Names{"defcfg.str"});
    EXPECT_EQ(readBytes(store.defaultFile()), previous);
    fs::permissions(store.defaultFile(), fs::perms::owner_write,
                    std::filesystem::perm_options::add);
}

#ifndef _WIN32
// Owner-only read and write, set on the saved file, must still hold after a second save, so the
// save keeps the old file's permissions.
TEST_F(StoreTest, SaveKeepsTheFilesPermissions) {
    ASSERT_TRUE(store.SimpanData());
    const auto privateFile = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(store.defaultFile(), privateFile);
    ASSERT_TRUE(store.SimpanData());
    EXPECT_EQ(fs::status(store.defaultFile()).permissions(), privateFile);
}
#endif

// The target already exists and is overwritten. The copy must match the default file byte for
// byte, carry the default file's last write time, and leave no other file in that folder.
TEST_F(StoreTest, SaveAsCopiesTheSavedFileKeepingItsTime) {
    setEveryField();
    fs::create_directory(folder / "lain");
    writeBytes(folder / "lain" / "label.str", "an older file of the user's, to be overwritten");

    EXPECT_TRUE(store.saveAs(folder / "lain" / "label.str"));

    EXPECT_EQ(readBytes(folder / "lain" / "label.str"), readBytes(store.defaultFile()));
    EXPECT_EQ(readBytes(store.defaultFile()), writeDefinition(fields));
    EXPECT_EQ(fs::last_write_time(folder / "lain" / "label.str"),
              fs::last_write_time(store.defaultFile()));
    EXPECT_EQ(messages.shown, std::vector<Shown>{kSaved});
    EXPECT_EQ(folderEntries(folder / "lain"), Names{"label.str"});
}

// An empty path only saves the default file: one kSaved and no copy.
TEST_F(StoreTest, SaveAsWithNoNameOnlySaves) {
    EXPECT_TRUE(store.saveAs({}));
    EXPECT_EQ(messages.shown, std::vector<Shown>{kSaved});
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
}

// Gives the default file a second name the moment the save reports, before
// Save As goes on: a copy over the default file afterwards makes a new file,
// and the second name then no longer names the same one.
class WitnessMessages : public RecordingMessages {
  public:
    WitnessMessages(fs::path file, fs::path witness)
        : file_(std::move(file)), witness_(std::move(witness)) {}

    // Runs on every message shown, including kSaved right after the save, so the witness becomes a
    // hard link to the default file as saved. fs::remove first lets the same name be linked again
    // on each loop round.
    void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) override {
        RecordingMessages::showMessage(caption, text, icon);
        fs::remove(witness_);
        fs::create_hard_link(file_, witness_);
    }

  private:
    fs::path file_;
    fs::path witness_;
};

// Runs a test from another working folder, and comes back.
class WorkingFolder {
  public:
    // Changes the process-wide current path, and the destructor changes it back.
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~WorkingFolder() { fs::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    fs::path previous_;
};

// The names tried are the absolute path, a path through sub and .., a relative path up from the
// working folder sub, and the bare name. The bare name must also mean the default file and not a
// new file in sub, which must stay empty at the end.
TEST(DefinitionStore, SaveAsOntoTheDefaultFileByAnyNameCopiesNothing) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    const WorkingFolder elsewhere(folder / "sub");  // where a bare name would land
    MemoryFields fields;
    fields.setText(field::edJudulUlang, "Disimpan");
    WitnessMessages messages(folder / "defcfg.str", folder / "witness");
    DefinitionStore store(fields, messages, folder.path());

    std::vector<fs::path> names{store.defaultFile(), folder / "sub" / ".." / "defcfg.str",
                                fs::path("..") / "defcfg.str", "defcfg.str"};
    std::error_code linkError;
    // The link target is relative to the link's own folder, so it names the default file. The link
    // is tried only where one can be made.
    fs::create_symlink("defcfg.str", folder / "link.str", linkError);
    if (!linkError) {
        names.push_back(folder / "link.str");
    }
    for (const fs::path& name : names) {
        SCOPED_TRACE(name.string());
        messages.shown.clear();
        EXPECT_TRUE(store.saveAs(name));
        EXPECT_EQ(readBytes(store.defaultFile()), writeDefinition(fields));
        EXPECT_EQ(messages.shown, std::vector<Shown>{kSaved});
        EXPECT_TRUE(fs::equivalent(folder / "witness", store.defaultFile()))
            << "the default file was copied over";
    }
    EXPECT_TRUE(folderEntries(folder / "sub").empty());
}

// The save fails first, so no copy follows: the existing target keeps its bytes and only kError is
// shown.
TEST_F(StoreTest, SaveAsAfterAFailedSaveCopiesNothing) {
    fs::create_directory(store.defaultFile());  // the save cannot replace a folder
    writeBytes(folder / "label.str", "the user's own file");
    EXPECT_FALSE(store.saveAs(folder / "label.str"));
    EXPECT_EQ(readBytes(folder / "label.str"), "the user's own file");
    EXPECT_EQ(messages.shown, std::vector<Shown>{kError});
}

// One target's parent folder does not exist, and the other target is a folder. In both cases the
// save succeeds and is reported, then the copy fails and kError follows. The folder stays a folder
// and nothing new is created.
TEST_F(StoreTest, FailedCopyIsReportedAndLeavesTheTarget) {
    const std::vector<fs::path> targets{folder / "none" / "label.str", folder / "map.str"};
    fs::create_directory(folder / "map.str");
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target.string());
        messages.shown.clear();
        EXPECT_FALSE(store.saveAs(target));
        EXPECT_EQ(messages.shown, (std::vector<Shown>{kSaved, kError}));
    }
    EXPECT_TRUE(fs::is_directory(folder / "map.str"));
    EXPECT_EQ(folderEntries(folder.path()), (Names{"defcfg.str", "map.str"}));
}

// The default file is read first and the import file second, so lines the short import file holds
// override, while its missing lines keep the default file's values. The import file is deleted,
// and the default file is not rewritten.
TEST_F(StoreTest, StartLoadsTheDefaultFileThenTheImportFileAndDeletesIt) {
    writeBytes(store.defaultFile(), fixture("every_field_crlf.str"));
    writeBytes(store.importFile(), fixture("short_lower_code.str"));
    store.loadAtStart();
    EXPECT_EQ(fields.text(field::cbxtipe), "UPC-A");    // from the import file
    EXPECT_EQ(fields.text(field::edkode), "ABC-123X");  // from the import file
    EXPECT_EQ(fields.text(field::edtinggi), "120");     // from the default file
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
    EXPECT_EQ(readBytes(store.defaultFile()), fixture("every_field_crlf.str"));
}

// With no files at all, the default file is created from the built-in bytes, as BukaData with an
// empty path does, and nothing is shown.
TEST_F(StoreTest, StartWithoutFilesCreatesTheDefaultFile) {
    store.loadAtStart();
    EXPECT_EQ(readBytes(store.defaultFile()), testing::defaultDefinitionFile());
    EXPECT_EQ(folderEntries(folder.path()), Names{"defcfg.str"});
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StoreTest, ImportFileIsDeletedEvenWhenReadingItFails) {
    fs::create_directory(folder / "map");
    std::error_code linkError;
    // The import path is a symbolic link to a folder, so reading it fails.
    fs::create_symlink("map", store.importFile(), linkError);  // reads fail: a folder
    if (linkError) {
        GTEST_SKIP() << "no symbolic links here: " << linkError.message();
    }
    store.loadAtStart();
    // symlink_status looks at the link itself, so this checks that the link was removed, while the
    // folder it pointed to stays.
    EXPECT_FALSE(fs::exists(fs::symlink_status(store.importFile())));
    EXPECT_TRUE(fs::is_directory(folder / "map"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(DefinitionStore, ImportFileIsDeletedWhenLoadingItThrows) {
    TempFolder folder;
    BrokenFields fields;
    RecordingMessages messages;
    DefinitionStore store(fields, messages, folder.path());
    writeBytes(store.defaultFile(), "ULANG\r\n");
    writeBytes(store.importFile(), fixture("every_field_crlf.str"));
    EXPECT_THROW(store.loadAtStart(), std::logic_error);
    EXPECT_FALSE(fs::exists(store.importFile()));
}

}  // namespace
}  // namespace kalvor
