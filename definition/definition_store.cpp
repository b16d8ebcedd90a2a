#include "definition_store.h"

#include <ios>
#include <istream>
#include <system_error>
#include <utility>

#include "definition_file.h"
#include "durable_file.h"
#include "regular_file.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

// Deletes a file when it goes out of scope, however the scope is left.
class RemoveAtExit {
  public:
    explicit RemoveAtExit(fs::path file) : file_(std::move(file)) {}
    ~RemoveAtExit() {
        std::error_code ignored;  // a file that cannot be deleted is not reported
        if (!fs::is_directory(fs::symlink_status(file_, ignored))) {
            fs::remove(file_, ignored);
        }
    }
    RemoveAtExit(const RemoveAtExit&) = delete;
    RemoveAtExit& operator=(const RemoveAtExit&) = delete;

  private:
    fs::path file_;
};

// Reading failures end the load silently; what was read stays applied. Only
// a regular file is read: a FIFO or a device is refused as one that cannot
// be opened, before it can block or stream for ever.
void readQuietly(const fs::path& file, LabelFields& fields) {
    try {
        readDefinitionFile(file, fields);
    } catch (const std::ios_base::failure&) {
    } catch (const fs::filesystem_error&) {
    }
}

}  // namespace

DefinitionStore::DefinitionStore(LabelFields& fields, UserMessages& messages, fs::path folder)
    : fields_(fields), messages_(messages), folder_(std::move(folder)) {}

fs::path DefinitionStore::defaultFile() const {
    return folder_ / kDefaultFileName;
}

fs::path DefinitionStore::importFile() const {
    return folder_ / kImportFileName;
}

bool DefinitionStore::SimpanData() {
    const std::string bytes = writeDefinition(fields_);
    try {
        replaceFile(defaultFile(), bytes);
    } catch (const fs::filesystem_error&) {
        showError();
        return false;
    }
    messages_.showMessage(store_message::kSavedCaption, store_message::kSavedText,
                          MessageIcon::Information);
    return true;
}

void DefinitionStore::BukaData(const fs::path& NAMAFILE) {
    const fs::path file = NAMAFILE.empty() ? defaultFile() : NAMAFILE;
    std::error_code statusError;
    const bool present = fs::exists(file, statusError);
    if (statusError) {
        return;  // cannot even be looked at: as a file that cannot be opened
    }
    if (!present) {
        try {
            replaceFile(file, defaultDefinitionBytes());
        } catch (const fs::filesystem_error&) {
            showError();
            return;
        }
    }
    readQuietly(file, fields_);
}

bool DefinitionStore::saveAs(const fs::path& chosen) {
    if (!SimpanData()) {
        return false;  // the default file was not written: nothing to copy
    }
    if (chosen.empty() || isDefaultFile(chosen)) {
        return true;
    }
    try {
        copyFileOver(defaultFile(), chosen);
    } catch (const fs::filesystem_error&) {
        showError();
        return false;
    }
    return true;
}

void DefinitionStore::loadAtStart() {
    BukaData({});
    const fs::path import = importFile();
    std::error_code ignored;
    if (fs::exists(import, ignored)) {
        const RemoveAtExit removeImport(import);
        BukaData(import);
    }
}

bool DefinitionStore::isDefaultFile(const fs::path& file) const {
    if (file == fs::path(kDefaultFileName)) {
        return true;  // a bare name has always meant the default file
    }
    // The same file by another spelling: a link, "..", a relative path, or
    // letter case on Windows.
    std::error_code ignored;
    return fs::equivalent(file, defaultFile(), ignored);
}

void DefinitionStore::showError() {
    messages_.showMessage(store_message::kErrorCaption, store_message::kErrorText,
                          MessageIcon::Error);
}

}  // namespace kalvor
