#include "about_text.h"

#include <cstdio>

namespace kalvor {

namespace {

// No website or e-mail address is named until the program has real ones.
constexpr const char* kDescription =
    "Kalvor Produk mencetak label barcode produk pada printer struk ESC/POS dan printer label "
    "TSPL dan ZPL, dibuat oleh TOLVAN SOFTWARE, hak cipta ";
constexpr int kFirstYear = 2018;

std::string fourDigits(int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", year);
    return text;
}

}  // namespace

std::string aboutText(int currentYear, std::string_view layoutName,
                      const std::filesystem::path& setUpFolder) {
    const std::string year = fourDigits(currentYear);
    const std::string first = fourDigits(kFirstYear);
    const std::string years = year == first ? first : first + " - " + year;
    const std::u8string folder = setUpFolder.u8string();
    return kDescription + years + "\r\nData definisi: " + std::string(layoutName) + ", " +
           std::string(folder.begin(), folder.end());
}

}  // namespace kalvor
