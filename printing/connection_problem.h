#pragma once

#include <string>

namespace kalvor {

// Why a connection to the print service failed, for the system error number
// `error`, in the program's words: the system's own text is English. Never
// throws.
std::string connectionProblem(int error);

}  // namespace kalvor
