#pragma once

#include <string_view>

namespace kalvor {

enum class MessageIcon { Information, Error, Confirmation };

// Modal message boxes with an OK button, as the definition file reports to
// the user. The window shows real ones; tests record what was shown.
class UserMessages {
  public:
    virtual ~UserMessages() = default;
    virtual void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) = 0;
};

}  // namespace kalvor
