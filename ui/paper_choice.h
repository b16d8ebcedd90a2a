#pragma once

#include <QAction>
#include <filesystem>
#include <functional>

#include "printing/check/paper.h"
#include "settings/paper_setting.h"

namespace kalvor {

// The paper chosen with the File menu's two marks, kept in its setting for
// the next start.
class PaperChoice {
  public:
    // Loads the setting of the set-up folder and checks its paper's mark;
    // `chosen` runs after each choice, before the setting is saved.
    PaperChoice(const std::filesystem::path& setUpFolder, QAction& MenuKertas58,
                QAction& MenuKertas80, std::function<void()> chosen);

    const check::Paper& paper() const { return paper_; }

    // Like the alignment marks: choosing the checked paper leaves it checked.
    // Returns what the user is to know of a save that dropped unreadable
    // lines of the setting's file.
    std::string choose(const check::Paper& paper);

  private:
    void showMarks();

    PaperSetting setting_;
    check::Paper paper_;
    QAction& MenuKertas58_;
    QAction& MenuKertas80_;
    std::function<void()> chosen_;
};

}  // namespace kalvor
