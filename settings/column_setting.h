#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "definition/product_columns.h"

namespace kalvor {

// What the user said each column of a product list is, kept in kalvor.ini
// for the next list with the same headings (compared as headings compare,
// see comparableHeading). The window and the command line both read it.
class ColumnSetting {
  public:
    explicit ColumnSetting(std::filesystem::path file) : file_(std::move(file)) {}

    // The columns kept for these headings; none when nothing, or nothing
    // that fits them, is kept.
    std::optional<ColumnAssignment> load(std::span<const std::string> headings) const;
    // Throws std::runtime_error when the file cannot be written; returns
    // what the user is to know of a save that dropped lines (saveSettings).
    std::string save(std::span<const std::string> headings, const ColumnAssignment& columns) const;

  private:
    std::filesystem::path file_;
};

}  // namespace kalvor
