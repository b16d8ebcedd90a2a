#pragma once

#include <QSettings>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalvor {

// A line of kalvor.ini that QSettings cannot read: it reports the file as
// malformed, reads the rest, and when it writes the file again leaves the
// line out, or, for a header without its closing bracket, writes the header
// it took it for.
struct UnreadableLine {
    int number;          // from 1
    std::string text;    // as in the file
    std::string readAs;  // the header written in its place; empty: dropped
};

// The lines of `file` that QSettings does not read as they are: neither a
// key=value line, nor a [section] header, nor a ';' comment, nor blank. None
// when the file is missing or is not a regular file.
std::vector<UnreadableLine> unreadableLines(const std::filesystem::path& file);

// `file`'s settings to read, or none when something other than a regular
// file is in its place: QSettings would wait on a FIFO for a writer, or read
// a device without end. Such a file reads as a missing one.
std::unique_ptr<QSettings> settingsToRead(const std::filesystem::path& file);

// Makes `change` to `file`'s settings and writes them. Throws
// std::runtime_error "`what` tidak dapat disimpan ke FILE: reason" when the
// file was not written, also when it is no regular file (a device, FIFO or
// socket is never replaced). Returns what the user is to know of a save that
// succeeded (empty when nothing): which unreadable lines were dropped and
// what was kept.
std::string saveSettings(const std::filesystem::path& file, std::string_view what,
                         const std::function<void(QSettings&)>& change);

}  // namespace kalvor
