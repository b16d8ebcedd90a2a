#include "zbar_reader.h"

#include <zbar.h>

#include <memory>
#include <stdexcept>

namespace kalvor::testing {

namespace {

struct ScannerDeleter {
    void operator()(zbar::zbar_image_scanner_t* s) const { zbar::zbar_image_scanner_destroy(s); }
};
struct ImageDeleter {
    void operator()(zbar::zbar_image_t* i) const { zbar::zbar_image_destroy(i); }
};

constexpr zbar::zbar_symbol_type_t kSymbologies[] = {
    zbar::ZBAR_EAN13, zbar::ZBAR_EAN8, zbar::ZBAR_UPCA, zbar::ZBAR_CODE39, zbar::ZBAR_CODABAR,
};

}  // namespace

std::vector<ScannedCode> scanCodes(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // zbar wants rows without padding, one byte a pixel.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    std::string pixels;
    for (int y = 0; y < grey.height(); ++y) {
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)),
                      static_cast<std::size_t>(grey.width()));
    }
    std::unique_ptr<zbar::zbar_image_scanner_t, ScannerDeleter> scanner(
        zbar::zbar_image_scanner_create());
    zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    for (zbar::zbar_symbol_type_t symbology : kSymbologies) {
        zbar::zbar_image_scanner_set_config(scanner.get(), symbology, zbar::ZBAR_CFG_ENABLE, 1);
    }
    std::unique_ptr<zbar::zbar_image_t, ImageDeleter> frame(zbar::zbar_image_create());
    zbar::zbar_image_set_format(frame.get(), zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(frame.get(), static_cast<unsigned>(grey.width()),
                              static_cast<unsigned>(grey.height()));
    zbar::zbar_image_set_data(frame.get(), pixels.data(), pixels.size(), nullptr);
    if (zbar::zbar_scan_image(scanner.get(), frame.get()) < 0) {
        throw std::runtime_error("zbar could not scan the image");
    }
    std::vector<ScannedCode> codes;
    for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(frame.get());
         symbol != nullptr; symbol = zbar::zbar_symbol_next(symbol)) {
        codes.push_back({zbar::zbar_get_symbol_name(zbar::zbar_symbol_get_type(symbol)),
                         zbar::zbar_symbol_get_data(symbol)});
    }
    return codes;
}

}  // namespace kalvor::testing
