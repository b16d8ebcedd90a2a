#pragma once

#include <filesystem>

#include "label_fields.h"
#include "user_messages.h"

namespace kalvor {

// Loading and saving label set-ups: the default definition file beside the
// executable, any other file the user chooses, and the one-off import file.
class DefinitionStore {
public:
    DefinitionStore(LabelFields& fields, UserMessages& messages, std::filesystem::path folder);

    std::filesystem::path defaultFile() const;  // folder / "defcfg.str"
    std::filesystem::path importFile() const;   // folder / "debaca.txt"

    // Saves every field to the default file and says so; true when written.
    bool SimpanData();

    // Loads `NAMAFILE`, or the default file when it is empty; a missing file
    // is created with the built-in defaults first.
    void BukaData(const std::filesystem::path& NAMAFILE);

    // The "Simpan" command: SimpanData, then a copy to the chosen path.
    void SaveAs(const std::filesystem::path& chosen);

    // Start-up: the default file, then the import file once, deleted after.
    void loadAtStart();

private:
    LabelFields& fields_;
    UserMessages& messages_;
    std::filesystem::path folder_;
};

}  // namespace kalvor
