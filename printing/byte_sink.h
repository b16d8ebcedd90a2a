#pragma once

#include <functional>
#include <string_view>

namespace kalvor {

// Where composed bytes go, one byte string a call: the open document of a
// job, or a string in memory.
using ByteSink = std::function<void(std::string_view bytes)>;

}  // namespace kalvor
