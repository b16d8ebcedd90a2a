// Why the print service could not be reached, in the program's words: the
// system's own English text never shows.
#include "printing/connection_problem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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

}  // namespace
}  // namespace kalvor
