#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvor {

// Why a connection to the print service failed, for the system error number
// `error`, in the program's words: the system's own text is English. Never
// throws.
std::string connectionProblem(int error);

// The same for a system error given only as the system's text (libcups
// passes some on so, "Broken pipe"); none for any other text. Never throws.
std::optional<std::string> connectionProblemOfText(std::string_view text);

}  // namespace kalvor
