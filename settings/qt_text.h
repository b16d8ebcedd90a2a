#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalvor {

// The window's texts are QStrings; the label definition holds UTF-8.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string toUtf8(const QString& text) {
    return text.toStdString();
}

// Paths pass through UTF-16 so that no local code page is involved.
inline std::filesystem::path toPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

}  // namespace kalvor
