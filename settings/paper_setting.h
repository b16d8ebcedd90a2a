#pragma once

#include <filesystem>
#include <string>

#include "printing/check/paper.h"

namespace kalvor {

// The paper the printer holds, kept in a small INI file beside the label
// definitions (kalvor.ini, beside defcfg.str): the 25-line definition format
// stays as it is. 80 mm when the file, or its entry, is missing or unknown.
// It only changes what the preview draws and checks, never a printed byte.
class PaperSetting {
  public:
    explicit PaperSetting(std::filesystem::path file) : file_(std::move(file)) {}

    check::Paper load() const;
    // Throws std::runtime_error when the file cannot be written; returns
    // what the user is to know of a save that dropped lines (saveSettings).
    std::string save(const check::Paper& paper) const;

    static constexpr const char* kFileName = "kalvor.ini";

  private:
    std::filesystem::path file_;
};

}  // namespace kalvor
