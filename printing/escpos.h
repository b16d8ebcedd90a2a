#pragma once

#include <cstdint>
#include <string_view>

namespace kalvor::escpos {

// The ESC/POS bytes this program sends, and the preview reads back.

// Command prefixes and control bytes.
inline constexpr char kEsc = '\x1B';
inline constexpr char kGs = '\x1D';
inline constexpr char kFs = '\x1C';
inline constexpr char kDle = '\x10';
inline constexpr char kLf = '\x0A';
inline constexpr char kCr = '\x0D';
inline constexpr char kNul = '\x00';
inline constexpr char kDel = '\x7F';

// The command letters after a prefix.
inline constexpr char kJustify = 'a';         // ESC a n: 0 left, 1 centre, 2 right
inline constexpr char kInitialize = '@';      // ESC @
inline constexpr char kDefaultSpacing = '2';  // ESC 2
inline constexpr char kSetLineSpacing = '3';  // ESC 3 n
inline constexpr char kFeedLines = 'd';       // ESC d n
inline constexpr char kFeedDots = 'J';        // ESC J n
inline constexpr char kCodeTable = 't';       // ESC t n: the character code table
inline constexpr char kBarHeight = 'h';       // GS h n
inline constexpr char kModuleWidth = 'w';     // GS w n
inline constexpr char kTextPosition = 'H';    // GS H n: 1 above, 2 below, 3 both
inline constexpr char kBarcode = 'k';         // GS k m ...
inline constexpr char kFormFeed = '\x0C';     // GS FF: to the next label's print start
inline constexpr char kCut = 'V';             // GS V m n
inline constexpr std::uint8_t kJustifyLeft = 0;
inline constexpr std::uint8_t kJustifyCentre = 1;
inline constexpr std::uint8_t kTextBelow = 2;
inline constexpr std::uint8_t kFeedAndPartialCut = 66;  // GS V 66 n: feed to the cutter, cut

namespace detail {
inline constexpr char kCentre[]{kEsc, kJustify, static_cast<char>(kJustifyCentre)};
inline constexpr char kLeft[]{kEsc, kJustify, static_cast<char>(kJustifyLeft)};
inline constexpr char kBarcodeHeight[]{kGs, kBarHeight};
inline constexpr char kBarcodeWidth[]{kGs, kModuleWidth};
inline constexpr char kDigitsBelow[]{kGs, kTextPosition, '0' + kTextBelow};
inline constexpr char kPrintBarcode[]{kGs, kBarcode};
inline constexpr char kBarcodeEnd[]{kNul};
inline constexpr char kLineEnd[]{kCr, kLf};
inline constexpr char kNextLabel[]{kGs, kFormFeed};
inline constexpr char kFeedAndCut[]{kGs, kCut, static_cast<char>(kFeedAndPartialCut), 0};
}  // namespace detail

// The commands a label is made of, as the composer writes them.
inline constexpr std::string_view kCentre{detail::kCentre, 3};                // ESC a 1
inline constexpr std::string_view kLeft{detail::kLeft, 3};                    // ESC a 0
inline constexpr std::string_view kBarcodeHeight{detail::kBarcodeHeight, 2};  // GS h n
inline constexpr std::string_view kBarcodeWidth{detail::kBarcodeWidth, 2};    // GS w n
inline constexpr std::string_view kDigitsBelow{detail::kDigitsBelow, 3};      // GS H "2"
inline constexpr std::string_view kPrintBarcode{detail::kPrintBarcode, 2};    // GS k m ... NUL
inline constexpr std::string_view kBarcodeEnd{detail::kBarcodeEnd, 1};
inline constexpr std::string_view kLineEnd{detail::kLineEnd, 2};
// On label stock, when the printer's profile asks for them.
inline constexpr std::string_view kNextLabel{detail::kNextLabel, 2};    // GS FF
inline constexpr std::string_view kFeedAndCut{detail::kFeedAndCut, 4};  // GS V 66 0

}  // namespace kalvor::escpos
