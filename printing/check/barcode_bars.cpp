#include "barcode_bars.h"

#include <zint.h>

#include <array>
#include <memory>
#include <stdexcept>

namespace kalvor::check {

namespace {

struct ZintSymbology {
    SymbologyId id;
    int symbology;
};

constexpr std::array kZintSymbologies{
    ZintSymbology{SymbologyId::UpcA, BARCODE_UPCA},
    ZintSymbology{SymbologyId::Ean13, BARCODE_EANX},
    ZintSymbology{SymbologyId::Ean8, BARCODE_EANX},
    ZintSymbology{SymbologyId::Code39, BARCODE_CODE39},
    ZintSymbology{SymbologyId::Codabar, BARCODE_CODABAR},
};

// EAN and UPC end in 7 modules of the check digit and the 3 of the end guard.
constexpr std::size_t kCheckDigitModules = 7;
constexpr std::size_t kEndGuardModules = 3;

int zintSymbology(SymbologyId id) {
    for (const ZintSymbology& entry : kZintSymbologies) {
        if (entry.id == id) {
            return entry.symbology;
        }
    }
    throw std::logic_error("no zint symbology for this barcode");
}

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// Modules and zint's own human-readable text. At scale 0.5 zint's raster
// output is one pixel a module; without quiet zones, guard descents or text
// its first row is exactly the row of modules.
BarcodeBars encode(int symbology, std::string_view data) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        throw std::runtime_error("zint: out of memory");
    }
    symbol->symbology = symbology;
    symbol->scale = 0.5f;
    symbol->height = 1.0f;
    symbol->show_hrt = 0;
    symbol->guard_descent = 0.0f;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    const auto* source = reinterpret_cast<const unsigned char*>(data.data());
    const int status = ZBarcode_Encode(symbol.get(), source, static_cast<int>(data.size()));
    if (status >= ZINT_ERROR || ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR) {
        throw std::runtime_error(std::string("zint: ") + symbol->errtxt);
    }
    BarcodeBars bars;
    bars.modules.resize(static_cast<std::size_t>(symbol->bitmap_width));
    for (std::size_t x = 0; x < bars.modules.size(); ++x) {
        bars.modules[x] = symbol->bitmap[3 * x] < 128;  // RGB: dark red is a bar
    }
    bars.humanReadable = reinterpret_cast<const char*>(symbol->text);
    return bars;
}

// Zeros and one last digit whose check digit is `check`: a code whose final
// modules are the bars of that check digit.
std::string codeEndingIn(char check, std::size_t length) {
    std::string code(length, '0');
    for (char last = '0'; last <= '9'; ++last) {
        code.back() = last;
        if (gs1CheckDigit(code) == check) {
            return code;
        }
    }
    throw std::logic_error("every check digit ends some code");
}

// The printer computes the check digit when it is left out and prints the
// given one otherwise, right or wrong.
BarcodeBars gs1Bars(const Symbology& rule, std::string_view data) {
    const int symbology = zintSymbology(rule.id);
    const std::string_view payload = data.substr(0, rule.maxLength - 1);
    BarcodeBars bars = encode(symbology, payload);
    const char computed = gs1CheckDigit(payload);
    const char printed = data.size() == rule.maxLength ? data.back() : computed;
    bars.humanReadable = std::string(payload) + printed;
    if (printed != computed) {
        const BarcodeBars other = encode(symbology, codeEndingIn(printed, payload.size()));
        const std::size_t end = bars.modules.size() - kEndGuardModules;
        std::copy(other.modules.begin() + static_cast<std::ptrdiff_t>(end - kCheckDigitModules),
                  other.modules.begin() + static_cast<std::ptrdiff_t>(end),
                  bars.modules.begin() + static_cast<std::ptrdiff_t>(end - kCheckDigitModules));
    }
    return bars;
}

}  // namespace

BarcodeBars barcodeBars(const Symbology& rule, std::string_view data) {
    if (rule.checkDigit == CheckDigit::Gs1) {
        return gs1Bars(rule, data);
    }
    return encode(zintSymbology(rule.id), data);
}

}  // namespace kalvor::check
