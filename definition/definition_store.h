#pragma once

#include <filesystem>
#include <string_view>

#include "label_fields.h"
#include "user_messages.h"

namespace kalvor {

// What the store tells the user.
namespace store_message {
inline constexpr std::string_view kSavedCaption = "Informasi";
inline constexpr std::string_view kSavedText = "Data telah disimpan";
inline constexpr std::string_view kErrorCaption = "Error";
inline constexpr std::string_view kErrorText = "Tidak dapat mengakses data file..";
}  // namespace store_message

// Loading and saving label set-ups: the default definition file beside the
// executable, any other file the user chooses, and the one-off import file.
//
// Input/output failures are handled here, as each operation says: reported
// with the "Error" message or, while reading, ignored. Every other failure
// (of the fields, say) reaches the caller. A save never leaves a half-written
// file: the new content replaces the old in one step or not at all.
class DefinitionStore {
  public:
    DefinitionStore(LabelFields& fields, UserMessages& messages, std::filesystem::path folder);

    std::filesystem::path defaultFile() const;  // folder / "defcfg.str"
    std::filesystem::path importFile() const;   // folder / "debaca.txt"

    // Saves every field to the default file and says so; true when written.
    // On failure the previous file stays whole and "Error" is shown.
    bool SimpanData();

    // Loads `NAMAFILE`, or the default file when it is empty; a missing file
    // is created with the built-in defaults first ("Error" and nothing loaded
    // when that fails). A read that fails part-way ends silently, keeping the
    // lines already applied.
    void BukaData(const std::filesystem::path& NAMAFILE);

    // The "Simpan" command: SimpanData, then a copy of the default file to
    // `chosen` keeping its modification time. Nothing is copied when the save
    // failed, when `chosen` is empty, or when it is the default file itself
    // (the same file by any path, or the bare name "defcfg.str"). A failed
    // copy shows "Error" and leaves `chosen` as it was. True when both steps
    // that were needed succeeded.
    bool saveAs(const std::filesystem::path& chosen);

    // Start-up: the default file, then the import file once; the import file
    // is deleted afterwards, also when reading it failed.
    void loadAtStart();

    static constexpr std::u8string_view kDefaultFileName = u8"defcfg.str";
    static constexpr std::u8string_view kImportFileName = u8"debaca.txt";

  private:
    bool isDefaultFile(const std::filesystem::path& file) const;
    void showError();

    LabelFields& fields_;
    UserMessages& messages_;
    std::filesystem::path folder_;
};

}  // namespace kalvor
