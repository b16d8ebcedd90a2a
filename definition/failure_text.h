#pragma once

#include <exception>
#include <string>

namespace kalvor {

// What a failure says to the user: its own text, or, for the standard
// library's failures whose text is an English name ("std::bad_alloc",
// "basic_string::_M_create", "filesystem error: ..."), the program's words.
// Never throws.
std::string failureText(const std::exception& failure);

}  // namespace kalvor
