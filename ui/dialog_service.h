#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "definition/user_messages.h"

namespace kalvor {

// A file dialog as the window asks for it.
struct FileDialogSpec {
    std::string filterName;     // "Data Definisi"
    std::string pattern;        // "*.str"
    std::string defaultSuffix;  // "str", added to a name typed without one
    std::string proposedName;   // the name offered at first, may be empty
    bool takesNewName = false;  // an open dialog that accepts a file not there yet
};

// Every modal dialog the window shows. The program shows real ones; tests
// answer them.
class DialogService : public UserMessages {
  public:
    // Yes and No with a confirmation icon; true on Yes.
    virtual bool confirm(std::string_view caption, std::string_view text) = 0;

    // Yes and No with a confirmation icon, No the default: Enter and Escape
    // answer No. True on Yes.
    virtual bool confirmDefaultNo(std::string_view caption, std::string_view text) = 0;

    // OK and Cancel with an error icon; false only when Cancel itself is
    // chosen: Escape and the close box answer OK.
    virtual bool askOkCancel(std::string_view caption, std::string_view text) = 0;

    // The chosen path, or nothing when the user cancels. Both take the name
    // of a file that does not exist yet.
    virtual std::optional<std::filesystem::path> chooseFileToOpen(const FileDialogSpec& spec) = 0;
    virtual std::optional<std::filesystem::path> chooseFileToSave(const FileDialogSpec& spec) = 0;
};

}  // namespace kalvor
