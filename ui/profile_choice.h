#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "paper_choice.h"
#include "printing/printer.h"
#include "printing/profile/printer_profile.h"
#include "settings/printer_profile_setting.h"

namespace kalvor {

// The profiles of the window's printers: kept in kalvor.ini beside the
// set-ups, read once a printer and kept until one is saved. A continuous
// roll is as wide as the paper the File menu's marks choose.
class ProfileChoice {
  public:
    ProfileChoice(const std::filesystem::path& setUpFolder, Printer& printer,
                  const PaperChoice& paper);

    // The profile of the printer the print buttons print on.
    PrinterProfile profile() const { return profileOf(printer_.PrinterName()); }
    PrinterProfile profileOf(const std::string& printer) const;
    // What the status line says of a printer's profile: "TSPL, 40 x 30 mm";
    // nothing for a printer nobody set up, which prints as it always did.
    std::string summaryOf(const std::string& printer) const;

    // Throws std::runtime_error when kalvor.ini cannot be written; returns
    // what the user is to know of a save that dropped unreadable lines.
    std::string save(const std::string& printer, const PrinterProfile& profile);

  private:
    const std::optional<PrinterProfile>& kept(const std::string& printer) const;
    int rollWidth() const;

    PrinterProfileSetting setting_;
    Printer& printer_;
    const PaperChoice& paper_;
    mutable std::map<std::string, std::optional<PrinterProfile>> kept_;
};

}  // namespace kalvor
