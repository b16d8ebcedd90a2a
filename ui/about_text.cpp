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

std::string aboutText(int currentYear) {
    const std::string year = fourDigits(currentYear);
    const std::string first = fourDigits(kFirstYear);
    const std::string years = year == first ? first : first + " - " + year;
    return kDescription + years + "\r\nWebsite: " + kWebsite + "\r\nEmail: " + kEmail;
}

}  // namespace kalvor
