// Why the print service could not be reached, in the program's words: the
// system's own English text never shows.
#include "printing/connection_problem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

namespace kalvor {
namespace {

struct ProblemCase {
    std::string name;
    int error;
    std::string said;
};

class ConnectionProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(ConnectionProblem, IsSaidInIndonesian) {
    EXPECT_EQ(connectionProblem(GetParam().error), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ConnectionProblem,
    ::testing::Values(ProblemCase{"Refused", ECONNREFUSED, "koneksi ditolak"},
                      ProblemCase{"Reset", ECONNRESET, "koneksi terputus"},
                      ProblemCase{"BrokenPipe", EPIPE, "koneksi terputus"},
                      ProblemCase{"TimedOut", ETIMEDOUT, "waktu habis"},
                      ProblemCase{"NoSocket", ENOENT, "soket tidak ada"},
                      ProblemCase{"Denied", EACCES, "akses ditolak"},
                      ProblemCase{"HostUnreachable", EHOSTUNREACH,
                                  "komputer tujuan tidak terjangkau"},
#ifdef EHOSTDOWN
                      ProblemCase{"HostDown", EHOSTDOWN, "komputer tujuan tidak menjawab"},
#endif
                      ProblemCase{"Other", EDOM, "kesalahan sistem " + std::to_string(EDOM)}),
    [](const auto& info) { return info.param.name; });

// libcups passes some failures on as the system's text alone: that text is
// read back as its error, and the program's words replace it.
// No system gives this number a meaning.
constexpr int kUnnamedError = 9999;

struct TextCase {
    std::string name;
    std::string text;
    std::optional<std::string> problem;
};

// The system's text of `error` read back as `problem`; where the system has
// no text of its own for it (Windows' C library names no socket error), the
// text is any unknown error's, and tells nothing.
TextCase readBack(std::string name, int error, std::string problem) {
    const std::string text = std::generic_category().message(error);
    const bool named = text != std::generic_category().message(kUnnamedError);
    return {std::move(name), text, named ? std::optional(std::move(problem)) : std::nullopt};
}

class ConnectionProblemOfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ConnectionProblemOfText, SaysItInTheProgramsWords) {
    EXPECT_EQ(connectionProblemOfText(GetParam().text), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Texts, ConnectionProblemOfText,
                         ::testing::Values(readBack("BrokenPipe", EPIPE, "koneksi terputus"),
                                           readBack("Reset", ECONNRESET, "koneksi terputus"),
                                           readBack("Refused", ECONNREFUSED, "koneksi ditolak"),
                                           TextCase{"TheSchedulersOwnText",
                                                    "Destination \"X\" is not accepting jobs.",
                                                    std::nullopt},
                                           TextCase{"Empty", "", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
