#pragma once

#include <QRect>
#include <QSize>
#include <span>
#include <string_view>

namespace kalvor {

// Where a control of the main window sits, in pixels of its parent's client
// area: the window's for the tab control and the printer drop-down, the tab
// page's for everything on a page. Listed in keyboard order.
struct ControlPlace {
    std::string_view name;  // the control's object name
    QRect geometry;
    std::string_view caption;  // captions and buttons only
};

inline constexpr QSize kClientSize{354, 456};  // below the menu bar
inline constexpr QSize kPageClientSize{288, 300};

std::span<const ControlPlace> windowPlaces();
std::span<const ControlPlace> ulangPlaces();
std::span<const ControlPlace> urutPlaces();

}  // namespace kalvor
