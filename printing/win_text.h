#pragma once

// Text between this program (UTF-8) and the wide Windows API (UTF-16).
// Windows only; header-only, so that every Windows source that needs it can
// use it without a library of its own.

#include <windows.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kalvor {

// UTF-8 to UTF-16, every character kept. Throws std::range_error (as
// std::wstring_convert does) for bytes that are not valid UTF-8, instead of
// putting replacement characters into a name.
inline std::wstring toWide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    if (utf8.size() > INT_MAX) {
        throw std::range_error("Text is too long to convert.");
    }
    const int size = static_cast<int>(utf8.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length == 0) {
        throw std::range_error("Text is not valid UTF-8.");
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

// UTF-16 to UTF-8, every character kept. Throws std::range_error for an
// unpaired surrogate, which has no UTF-8 form.
inline std::string toUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    if (wide.size() > INT_MAX) {
        throw std::range_error("Text is too long to convert.");
    }
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size,
                                           nullptr, 0, nullptr, nullptr);
    if (length == 0) {
        throw std::range_error("Text is not valid UTF-16.");
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

// The system's own text for an error code, in UTF-8, followed by the code:
// "Invalid printer name. (error 1801)". Just "error N" when the system has
// no text for it.
inline std::string systemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    LocalFree(buffer);
    // The system's texts end with a line break.
    text.erase(text.find_last_not_of(L" \t\r\n") + 1);
    const std::string number = "error " + std::to_string(code);
    if (text.empty()) {
        return number;
    }
    try {
        return toUtf8(text) + " (" + number + ")";
    } catch (const std::range_error&) {
        return number;
    }
}

}  // namespace kalvor
