#include "about_text.h"

#include <cstdio>

namespace kalvor {

namespace {

constexpr const char* kDescription =
    "Kalvor Produk mencetak label barcode produk pada printer struk dan label ESC/POS, "
    "dibuat oleh TOLVAN SOFTWARE, hak cipta ";
constexpr int kFirstYear = 2018;
constexpr const char* kWebsite = "https://www.example.com/kalvor";
constexpr const char* kEmail = "kalvor@example.com";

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
    return kDescription + years + "\r\nWebsite: " + kWebsite + "\r\nEmail: " + kEmail +
           "\r\nData definisi: " + std::string(layoutName) + ", " +
           std::string(folder.begin(), folder.end());
}

}  // namespace kalvor
