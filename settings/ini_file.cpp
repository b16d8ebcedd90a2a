#include "ini_file.h"

#include <stdexcept>
#include <system_error>

#include "definition/ascii_case.h"
#include "definition/control_characters.h"
#include "definition/file_problem.h"
#include "definition/quoted_text.h"
#include "definition/regular_file.h"
#include "qt_text.h"

namespace kalvor {

namespace {

namespace fs = std::filesystem;

// Far above any kalvor.ini; a file beyond it is not looked into.
constexpr std::size_t kReadLimit = std::size_t{1} << 20;
// Of a dropped line, this much is shown.
constexpr std::size_t kShownBytes = 60;

std::string fileBytes(const fs::path& file) {
    std::string bytes;
    try {
        RegularFile regular(file);
        char chunk[4096];
        while (bytes.size() < kReadLimit) {
            const std::size_t got = regular.read(chunk, sizeof chunk);
            if (got == 0) {
                break;
            }
            bytes.append(chunk, got);
        }
    } catch (const fs::filesystem_error&) {
        return {};  // nothing to read: nothing is dropped either
    }
    return bytes;
}

// As QSettings's reader takes a line: a header needs its closing bracket,
// any other line its '='.
bool readable(std::string_view line) {
    const std::string_view text = withoutSpaces(line);
    if (text.empty() || text.front() == ';') {
        return true;
    }
    if (text.front() == '[') {
        return text.find(']') != std::string_view::npos;
    }
    return text.find('=') != std::string_view::npos;
}

// A header without its closing bracket names the rest of its line.
std::string readAs(std::string_view line) {
    const std::string_view text = withoutSpaces(line);
    if (text.empty() || text.front() != '[') {
        return {};
    }
    // Appended: GCC 12's optimiser warns (-Wrestrict) on "[" + std::string.
    std::string header(1, '[');
    header.append(withoutSpaces(text.substr(1))).push_back(']');
    return header;
}

QString fileName(const fs::path& file) {
    return QString::fromStdU16String(file.u16string());
}

std::string shown(const std::string& text) {
    std::string cut = text.substr(0, kShownBytes);
    if (text.size() > kShownBytes) {
        cut += "...";
    }
    return quotedName(escapedControls(cut));
}

std::string lineText(const UnreadableLine& line) {
    std::string text = "baris " + std::to_string(line.number) + " " + shown(line.text);
    if (!line.readAs.empty()) {
        text += " dibaca sebagai " + shown(line.readAs);
    }
    return text;
}

std::string droppedText(const std::vector<UnreadableLine>& lines, int kept) {
    std::string text = " Baris yang tidak terbaca dibuang atau diperbaiki:";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += (i == 0 ? " " : "; ") + lineText(lines[i]);
    }
    return text + ". " + std::to_string(kept) + " pengaturan tetap tersimpan.";
}

// A device, a FIFO or a socket in kalvor.ini's place is never replaced.
void requireReplaceable(const fs::path& file, std::string_view what) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        throw std::runtime_error(std::string(what) + " tidak dapat disimpan ke " +
                                 toUtf8(fileName(file)) + ": " + fileProblem(file, error));
    }
}

}  // namespace

std::vector<UnreadableLine> unreadableLines(const fs::path& file) {
    const std::string bytes = fileBytes(file);
    std::vector<UnreadableLine> lines;
    std::size_t start = 0;
    for (int number = 1; start < bytes.size(); ++number) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        const std::string line = bytes.substr(start, end - start);
        if (!readable(line)) {
            lines.push_back({number, line, readAs(line)});
        }
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::unique_ptr<QSettings> settingsToRead(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        return nullptr;
    }
    return std::make_unique<QSettings>(fileName(file), QSettings::IniFormat);
}

std::string saveSettings(const fs::path& file, std::string_view what,
                         const std::function<void(QSettings&)>& change) {
    requireReplaceable(file, what);
    const std::vector<UnreadableLine> dropped = unreadableLines(file);
    QSettings settings(fileName(file), QSettings::IniFormat);
    change(settings);
    settings.sync();
    // A malformed line sets FormatError as the file is read; the file is
    // written all the same. Only AccessError means it was not.
    if (settings.status() == QSettings::AccessError) {
        throw std::runtime_error(std::string(what) + " tidak dapat disimpan ke " +
                                 toUtf8(fileName(file)));
    }
    if (dropped.empty()) {
        return {};
    }
    return std::string(what) + " disimpan ke " + quotedPath(file) + "." +
           droppedText(dropped, static_cast<int>(settings.allKeys().size()));
}

}  // namespace kalvor
