#pragma once

#include <optional>
#include <string>
#include <utility>

#include "definition/product_list.h"

namespace kalvor::testing {

// A product list row as the reader hands it over, without its line number.
inline ProductRow productRow(std::string code, std::optional<std::string> name,
                             std::optional<std::string> price, std::optional<std::string> count,
                             std::optional<std::string> symbology = std::nullopt) {
    ProductRow row;
    row.code = std::move(code);
    row.name = std::move(name);
    row.price = std::move(price);
    row.count = std::move(count);
    row.symbology = std::move(symbology);
    return row;
}

}  // namespace kalvor::testing
