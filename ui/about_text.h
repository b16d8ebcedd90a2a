#pragma once

#include <string>

namespace kalvor {

// The text of the About box for the current year.
std::string aboutText(int currentYear);

}  // namespace kalvor
