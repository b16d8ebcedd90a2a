#include "profile_choice.h"

namespace kalvor {

ProfileChoice::ProfileChoice(const std::filesystem::path& setUpFolder, Printer& printer,
                             const PaperChoice& paper)
    : setting_(setUpFolder / PaperSetting::kFileName), printer_(printer), paper_(paper) {}

PrinterProfile ProfileChoice::profileOf(const std::string& printer) const {
    return profileOnPaper(kept(printer), rollWidth());
}

std::string ProfileChoice::summaryOf(const std::string& printer) const {
    return kept(printer) ? profileSummary(profileOf(printer)) : std::string();
}

std::string ProfileChoice::save(const std::string& printer, const PrinterProfile& profile) {
    std::string note = setting_.save(printer, profile);
    kept_[printer] = profile;
    return note;
}

const std::optional<PrinterProfile>& ProfileChoice::kept(const std::string& printer) const {
    auto found = kept_.find(printer);
    if (found == kept_.end()) {
        found = kept_.emplace(printer, setting_.load(printer)).first;
    }
    return found->second;
}

int ProfileChoice::rollWidth() const {
    return paper_.paper().millimetres;
}

}  // namespace kalvor
