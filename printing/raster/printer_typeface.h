#pragma once

namespace kalvor::raster {

// The typeface printer text is drawn in, by the preview and by the pictures
// sent to a printer alike (fonts-dejavu-core): monospace, as the printers'
// own fonts are, and holding the accented letters, the euro sign and the
// curly quotes a product's name may have.
inline constexpr const char* kPrinterTypeface = "DejaVu Sans Mono";

}  // namespace kalvor::raster
