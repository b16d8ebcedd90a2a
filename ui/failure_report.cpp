#include "failure_report.h"

namespace kalvor {

std::string failureReportText(std::string_view failure) {
    std::string text(failure);
    if (text.empty() || text.back() != '.') {
        text += '.';
    }
    return text +
           "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.";
}

void reportFailure(DialogService& dialogs, std::string_view failure,
                   const std::function<void()>& kill) {
    if (!dialogs.askOkCancel(kApplicationTitle, failureReportText(failure))) {
        kill();
    }
}

}  // namespace kalvor
