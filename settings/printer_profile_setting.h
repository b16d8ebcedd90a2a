#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "printing/profile/printer_profile.h"

namespace kalvor {

// Each printer's profile, kept by printer name in kalvor.ini. A continuous
// roll keeps no width of its own: the paper choice ("Kertas 58 mm" /
// "Kertas 80 mm") is its width, for every printer.
class PrinterProfileSetting {
  public:
    explicit PrinterProfileSetting(std::filesystem::path file) : file_(std::move(file)) {}

    // The profile kept for the printer, found by its name with letter case
    // ignored as printers are chosen; none when nothing (or nothing
    // readable) is kept for it.
    std::optional<PrinterProfile> load(std::string_view printerName) const;
    // The kept profile, or for a printer nobody set up the default one; a
    // continuous roll as wide as the paper choice says.
    PrinterProfile profileFor(std::string_view printerName) const;
    // Replaces what is kept for the printer under any letter case of its
    // name. Throws std::runtime_error when the file cannot be written;
    // returns what the user is to know of a save that dropped lines
    // (saveSettings).
    std::string save(std::string_view printerName, const PrinterProfile& profile) const;

  private:
    std::filesystem::path file_;
};

}  // namespace kalvor
