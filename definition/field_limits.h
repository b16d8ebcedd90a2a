#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace kalvor {

// The current length limit of every field, starting from the field table's.
// Code fields change theirs with the chosen symbology.
class FieldLimits {
  public:
    FieldLimits();

    // Both throw std::out_of_range for a name that is not a field.
    std::size_t of(std::string_view field) const;
    void set(std::string_view field, std::size_t limit);

  private:
    std::map<std::string, std::size_t, std::less<>> limits_;
};

}  // namespace kalvor
