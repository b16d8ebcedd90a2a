#include "number_format.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace kalvor {

namespace {

// Beyond this a double no longer holds every whole number: shown as the
// shortest text that reads back, as General does.
constexpr double kLargestWhole = 1e15;

std::optional<double> numberOf(std::string_view text) {
    while (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string written(double value, std::chars_format format, std::optional<int> precision) {
    std::array<char, 400> buffer{};
    const auto result = precision
                            ? std::to_chars(buffer.begin(), buffer.end(), value, format, *precision)
                            : std::to_chars(buffer.begin(), buffer.end(), value, format);
    return std::string(buffer.data(), result.ptr);
}

std::string general(double value) {
    if (value == std::floor(value) && std::fabs(value) < kLargestWhole) {
        return written(value, std::chars_format::fixed, 0);
    }
    return written(value, std::chars_format::general, std::nullopt);
}

// Digits a format may ask for: more than a double holds are zeros anyway.
constexpr int kMaxDigits = 40;

std::string fixed(double value, int integerDigits, int decimals) {
    integerDigits = std::clamp(integerDigits, 0, kMaxDigits);
    decimals = std::clamp(decimals, 0, kMaxDigits);
    // Halves round away from zero, as spreadsheets round: 1234.5 is 1235.
    double magnitude = std::fabs(value);
    const double scale = std::pow(10.0, decimals);
    if (magnitude * scale < kLargestWhole) {
        magnitude = std::round(magnitude * scale) / scale;
    }
    std::string text = written(magnitude, std::chars_format::fixed, decimals);
    const std::size_t point = std::min(text.find('.'), text.size());
    if (point < static_cast<std::size_t>(integerDigits)) {
        text.insert(0, static_cast<std::size_t>(integerDigits) - point, '0');
    }
    if (integerDigits == 0 && text.starts_with("0")) {
        text.erase(0, 1);
    }
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return value < 0 && !zero ? "-" + text : text;
}

// The code without what shows no digit: quoted text, escaped characters,
// [colours] and [$Rp-421] currencies, and its other sections.
std::string plainFormat(std::string_view code) {
    std::string plain;
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            i = close == std::string_view::npos ? code.size() : close;
        } else if (c == ';') {
            break;
        } else {
            plain.push_back(c);
        }
    }
    return plain;
}

bool isDateLetter(char c) {
    const char lower = static_cast<char>(c | 0x20);
    return lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 's';
}

// A date's letters in runs ("dd", "mmm", "yyyy"); "m" after hours or before
// seconds is minutes.
std::string shownDate(double serial, const std::string& code, bool from1904) {
    const auto days = static_cast<qint64>(std::floor(serial));
    QDate date;
    if (from1904) {
        date = QDate(1904, 1, 1).addDays(days);
    } else {
        // 1900 counts a 29 February that was not: from March on one day less.
        date = days >= 61 ? QDate(1899, 12, 30).addDays(days) : QDate(1899, 12, 31).addDays(days);
    }
    const auto seconds = static_cast<int>(std::lround((serial - std::floor(serial)) * 86400.0));
    const QTime time = QTime(0, 0).addSecs(seconds);
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    const bool twelveHours = code.find("AM/PM") != std::string::npos;
    std::string shown;
    char previous = 0;
    for (std::size_t i = 0; i < code.size();) {
        const char letter = static_cast<char>(code[i] | 0x20);
        if (!isDateLetter(code[i])) {
            if (code.compare(i, 5, "AM/PM") == 0) {
                shown += time.hour() < 12 ? "AM" : "PM";
                i += 5;
            } else {
                shown.push_back(code[i++]);
            }
            continue;
        }
        std::size_t run = 1;
        while (i + run < code.size() && (code[i + run] | 0x20) == letter) {
            ++run;
        }
        const std::size_t nextLetter = code.find_first_of("dDmMyYhHsS", i + run);
        const bool minutes =
            letter == 'm' && (previous == 'h' || (nextLetter != std::string::npos &&
                                                  (code[nextLetter] | 0x20) == 's'));
        const auto number = [&](int value) {
            std::string digits = std::to_string(value);
            return run >= 2 && digits.size() < 2 ? "0" + digits : digits;
        };
        if (letter == 'y') {
            shown += run <= 2 ? number(date.year() % 100) : std::to_string(date.year());
        } else if (letter == 'm' && minutes) {
            shown += number(time.minute());
        } else if (letter == 'm') {
            shown += run == 3
                         ? indonesian.monthName(date.month(), QLocale::ShortFormat).toStdString()
                     : run >= 4 ? indonesian.monthName(date.month()).toStdString()
                                : number(date.month());
        } else if (letter == 'd') {
            shown += run == 3
                         ? indonesian.dayName(date.dayOfWeek(), QLocale::ShortFormat).toStdString()
                     : run >= 4 ? indonesian.dayName(date.dayOfWeek()).toStdString()
                                : number(date.day());
        } else if (letter == 'h') {
            const int hour = twelveHours ? (time.hour() + 11) % 12 + 1 : time.hour();
            shown += number(hour);
        } else {
            shown += number(time.second());
        }
        previous = letter;
        i += run;
    }
    return shown;
}

}  // namespace

NumberFormat xlsxNumberFormat(std::string_view code) {
    NumberFormat format;
    const std::string plain = plainFormat(code);
    if (plain.empty() || plain == "General" || plain == "general") {
        return format;
    }
    if (plain.find('@') != std::string::npos) {
        format.kind = NumberFormat::Kind::Text;
        return format;
    }
    if (plain.find_first_of("Ee") != std::string::npos &&
        plain.find_first_of("0#") != std::string::npos) {
        return format;  // scientific: a code's digits, whole
    }
    for (const char c : plain) {
        if (isDateLetter(c)) {
            format.kind = NumberFormat::Kind::Date;
            format.code = plain;
            return format;
        }
    }
    const std::size_t point = std::min(plain.find('.'), plain.size());
    format.kind = NumberFormat::Kind::Fixed;
    format.integerDigits = 0;
    for (std::size_t i = 0; i < point; ++i) {
        format.integerDigits += plain[i] == '0' ? 1 : 0;
    }
    for (std::size_t i = point; i < plain.size(); ++i) {
        format.decimals += plain[i] == '0' || plain[i] == '#' || plain[i] == '?' ? 1 : 0;
    }
    return format;
}

NumberFormat builtInNumberFormat(int id) {
    switch (id) {
        case 1:
        case 3:
        case 37:
        case 38:
            return xlsxNumberFormat("0");
        case 2:
        case 4:
        case 39:
        case 40:
            return xlsxNumberFormat("0.00");
        case 14:
            return xlsxNumberFormat("dd/mm/yyyy");
        case 15:
            return xlsxNumberFormat("d-mmm-yy");
        case 16:
            return xlsxNumberFormat("d-mmm");
        case 17:
            return xlsxNumberFormat("mmm-yy");
        case 18:
            return xlsxNumberFormat("h:mm AM/PM");
        case 19:
            return xlsxNumberFormat("h:mm:ss AM/PM");
        case 20:
            return xlsxNumberFormat("h:mm");
        case 21:
            return xlsxNumberFormat("h:mm:ss");
        case 22:
            return xlsxNumberFormat("dd/mm/yyyy h:mm");
        case 45:
            return xlsxNumberFormat("mm:ss");
        case 49:
            return xlsxNumberFormat("@");
        default:
            return {};
    }
}

std::string shownNumber(std::string_view value, const NumberFormat& format, bool from1904) {
    const auto number = numberOf(value);
    if (!number || format.kind == NumberFormat::Kind::Text) {
        return std::string(value);
    }
    switch (format.kind) {
        case NumberFormat::Kind::Fixed:
            return fixed(*number, format.integerDigits, format.decimals);
        case NumberFormat::Kind::Date:
            if (*number >= 0 && *number < 2958466) {  // to the year 9999
                return shownDate(*number, format.code, from1904);
            }
            return general(*number);
        default:
            return general(*number);
    }
}

}  // namespace kalvor
