// What a failure says to the user: the standard library's English names
// never show; the program's own texts pass as they are.
#include "definition/failure_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kalvor {
namespace {

struct FailureCase {
    std::string name;
    std::function<void()> fail;
    std::string said;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class FailureText : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureText, IsInTheProgramsWords) {
    try {
        GetParam().fail();
        FAIL() << "no failure";
    } catch (const std::exception& failure) {
        EXPECT_EQ(failureText(failure), GetParam().said);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailureText,
    ::testing::Values(
        FailureCase{"OutOfMemory", [] { throw std::bad_alloc(); }, "memori tidak cukup"},
        FailureCase{"ArrayTooLong", [] { throw std::bad_array_new_length(); },
                    "memori tidak cukup"},
        FailureCase{"StringTooLong", [] { std::string().reserve(std::string().max_size() + 1); },
                    "data terlalu besar untuk memori"},
        FailureCase{"FileSystem",
                    [] {
                        throw std::filesystem::filesystem_error(
                            "Cannot write", "/tmp/label.prn",
                            std::make_error_code(std::errc::no_space_on_device));
                    },
                    "file \"/tmp/label.prn\" tidak dapat dipakai: disk penuh"},
        FailureCase{"OwnText", [] { throw std::runtime_error("Printer \"A\" tidak ada"); },
                    "Printer \"A\" tidak ada"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kalvor
