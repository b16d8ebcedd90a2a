#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvor::escpos {

// The ESC/POS commands a label is made of.
inline constexpr std::string_view kCentre{"\x1B\x61\x01", 3};       // ESC a 1
inline constexpr std::string_view kLeft{"\x1B\x61\x00", 3};         // ESC a 0
inline constexpr std::string_view kBarcodeHeight{"\x1D\x68", 2};    // GS h n
inline constexpr std::string_view kBarcodeWidth{"\x1D\x77", 2};     // GS w n
inline constexpr std::string_view kDigitsBelow{"\x1D\x48\x32", 3};  // GS H "2"
inline constexpr std::string_view kPrintBarcode{"\x1D\x6B", 2};     // GS k m ... NUL
inline constexpr std::string_view kBarcodeEnd{"\x00", 1};
inline constexpr std::string_view kLineEnd{"\r\n", 2};

struct BarcodeSystem {
    std::string_view codeWord;
    std::uint8_t m;  // the GS k symbology byte, in the form ended by NUL
};

inline constexpr std::array kBarcodeSystems{
    BarcodeSystem{"upca", 0x00},   BarcodeSystem{"ean13", 0x02},   BarcodeSystem{"ean8", 0x03},
    BarcodeSystem{"code39", 0x04}, BarcodeSystem{"codabar", 0x06},
};

inline std::optional<std::uint8_t> barcodeSystem(std::string_view codeWord) {
    for (const BarcodeSystem& system : kBarcodeSystems) {
        if (system.codeWord == codeWord) {
            return system.m;
        }
    }
    return std::nullopt;
}

}  // namespace kalvor::escpos
