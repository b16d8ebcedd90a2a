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
    std::string_view caption;  // buttons and the window's own labels only
};

// Below the menu bar; the status lines below the printer drop-down take
// room for three lines of text.
inline constexpr QSize kClientSize{354, 542};
inline constexpr QSize kPageClientSize{288, 300};

std::span<const ControlPlace> windowPlaces();
// A page's controls; a caption label (lbl...) is followed by the field it
// captions.
std::span<const ControlPlace> ulangPlaces();
std::span<const ControlPlace> urutPlaces();

// The place of a control of the window; throws std::out_of_range for a name
// that has none.
const ControlPlace& windowPlace(std::string_view name);

// An entry of the menu bar, in menu order: a menu opens the commands that
// follow it.
enum class MenuEntry { Menu, Command, Mark, Separator };  // a mark is checkable

struct MenuPlace {
    MenuEntry kind;
    std::string_view name;  // the object name; none for a separator
    std::string_view caption;
};

std::span<const MenuPlace> menuPlaces();

}  // namespace kalvor
