#include "connection_problem.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace kalvor {

namespace {

// clang-format off
constexpr std::array kProblems{
    std::pair{std::errc::connection_refused,         "koneksi ditolak"},
    std::pair{std::errc::connection_reset,           "koneksi terputus"},
    std::pair{std::errc::connection_aborted,         "koneksi terputus"},
    std::pair{std::errc::broken_pipe,                "koneksi terputus"},
    std::pair{std::errc::not_connected,              "tidak terhubung"},
    std::pair{std::errc::timed_out,                  "waktu habis"},
    std::pair{std::errc::host_unreachable,           "komputer tujuan tidak terjangkau"},
    std::pair{std::errc::network_unreachable,        "jaringan tidak terjangkau"},
    std::pair{std::errc::network_down,               "jaringan mati"},
    std::pair{std::errc::no_such_file_or_directory,  "soket tidak ada"},
    std::pair{std::errc::permission_denied,          "akses ditolak"},
    std::pair{std::errc::address_not_available,      "alamat tidak tersedia"},
};
// clang-format on

}  // namespace

// A text the system gives errors of different meanings (a C library that
// names none of the socket errors says "Unknown error" for each) tells
// nothing, and is left as it is.
std::optional<std::string> connectionProblemOfText(std::string_view text) {
    std::optional<std::string> found;
    for (const auto& problem : kProblems) {
        const int error = static_cast<int>(problem.first);
        if (text != std::generic_category().message(error)) {
            continue;
        }
        std::string words = connectionProblem(error);
        if (found && *found != words) {
            return std::nullopt;
        }
        found = std::move(words);
    }
    return found;
}

std::string connectionProblem(int error) {
#ifdef EHOSTDOWN
    // CUPS reports it when no address of the server takes the connection.
    if (error == EHOSTDOWN) {
        return "komputer tujuan tidak menjawab";
    }
#endif
    const std::error_condition condition = std::generic_category().default_error_condition(error);
    for (const auto& [code, text] : kProblems) {
        if (condition == code) {
            return text;
        }
    }
    return "kesalahan sistem " + std::to_string(error);
}

}  // namespace kalvor
