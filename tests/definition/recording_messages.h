#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "definition/user_messages.h"

namespace kalvor::test {

// Answers every message box at once and remembers what it showed.
class RecordingMessages : public UserMessages {
  public:
    struct Shown {
        std::string caption;
        std::string text;
        MessageIcon icon;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& s, std::ostream* os) {
            *os << '"' << s.caption << "\": \"" << s.text << '"';
        }
    };

    void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) override {
        shown.push_back({std::string(caption), std::string(text), icon});
    }

    std::vector<Shown> shown;
};

}  // namespace kalvor::test
