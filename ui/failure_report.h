#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "dialog_service.h"

namespace kalvor {

// The text of the program's general error report for a failure.
std::string failureReportText(std::string_view failure);

// Shows the general error report, captioned with the application's title.
// OK, Escape and the close box return to the window; choosing Cancel calls
// `kill`, which ends the process at once, without the close confirmation.
void reportFailure(DialogService& dialogs, std::string_view failure,
                   const std::function<void()>& kill);

inline constexpr std::string_view kApplicationTitle = "Kalvor";

}  // namespace kalvor
