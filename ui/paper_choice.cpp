#include "paper_choice.h"

#include <utility>

namespace kalvor {

PaperChoice::PaperChoice(const std::filesystem::path& setUpFolder, QAction& MenuKertas58,
                         QAction& MenuKertas80, std::function<void()> chosen)
    : setting_(setUpFolder / PaperSetting::kFileName),
      paper_(setting_.load()),
      MenuKertas58_(MenuKertas58),
      MenuKertas80_(MenuKertas80),
      chosen_(std::move(chosen)) {
    showMarks();
}

std::string PaperChoice::choose(const check::Paper& paper) {
    paper_ = paper;
    showMarks();
    chosen_();
    return setting_.save(paper);
}

void PaperChoice::showMarks() {
    MenuKertas58_.setChecked(paper_ == check::kPaper58);
    MenuKertas80_.setChecked(paper_ == check::kPaper80);
}

}  // namespace kalvor
