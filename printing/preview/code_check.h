#pragma once

#include <string>
#include <string_view>

namespace kalvor::preview {

// The one-line warning the window shows under its preview for a barcode the
// printer would print wrongly or not at all; empty when the printer prints
// it well. It warns only: printing goes ahead either way. Several problems
// are joined by "; ", the code's own first.
//
// Takes what printing takes: the symbology code word, the code, and the
// height and width field texts. Throws InvalidNumber when the height, or a
// width other than "" and "0", does not parse, as printing would.
std::string checkBarcode(std::string_view codeWord, std::string_view code, std::string_view height,
                         std::string_view width);

}  // namespace kalvor::preview
