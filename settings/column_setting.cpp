#include "column_setting.h"

#include <QSettings>
#include <QStringList>
#include <stdexcept>

#include "ini_file.h"
#include "qt_text.h"

namespace kalvor {

namespace {

constexpr const char* kGroup = "KolomDaftar";

// One key a set of headings; QSettings escapes what a key cannot hold.
QString keyOf(std::span<const std::string> headings) {
    QStringList names;
    for (const std::string& heading : headings) {
        names << toQString(comparableHeading(heading));
    }
    return QString(kGroup) + "/" + names.join(',');
}

QString roleOf(const std::optional<ProductColumn>& column) {
    return toQString(column ? productColumnNames(*column).role : kIgnoredRole);
}

}  // namespace

std::optional<ColumnAssignment> ColumnSetting::load(std::span<const std::string> headings) const {
    const auto settings = settingsToRead(file_);
    if (!settings) {
        return std::nullopt;
    }
    const QStringList roles = settings->value(keyOf(headings)).toStringList();
    if (roles.size() != static_cast<qsizetype>(headings.size())) {
        return std::nullopt;
    }
    ColumnAssignment columns;
    for (const QString& role : roles) {
        const auto column = columnOfRole(toUtf8(role));
        if (!column && role != toQString(kIgnoredRole)) {
            return std::nullopt;
        }
        columns.push_back(column);
    }
    return columns;
}

std::string ColumnSetting::save(std::span<const std::string> headings,
                                const ColumnAssignment& columns) const {
    QStringList roles;
    for (const auto& column : columns) {
        roles << roleOf(column);
    }
    return saveSettings(file_, "Pilihan kolom",
                        [&](QSettings& settings) { settings.setValue(keyOf(headings), roles); });
}

}  // namespace kalvor
