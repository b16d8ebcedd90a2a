#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printing/printer.h"
#include "tests/support/capture_listener.h"
#include "tests/support/private_cups.h"

namespace kalvor::testing {

// Long enough for a loaded machine; a job normally arrives in milliseconds.
inline constexpr std::chrono::seconds kDeliveryTimeout{20};
// A printer object's bound in these tests: short, to keep the suite fast;
// the window uses CupsSpooler::kDefaultTimeout.
inline constexpr std::chrono::milliseconds kSpoolerTimeout{1000};
// Far above what a command's bounds add up to, far below a hang.
inline constexpr std::chrono::seconds kHangGuard{15};

// A private scheduler for the suite with three raw queues, each printing to
// a CaptureListener of its own: "Zulu", "alpha" and "Bravo-Ü", the default,
// added in that order. Tests add further queues with addQueue; those are
// removed again after each test, so that the three stay the whole list.
class CupsQueues : public ::testing::Test {
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static inline const std::string kDefaultQueue = "Bravo-Ü";

  protected:
    void SetUp() override;
    void TearDown() override;

    static PrivateCups& cups() { return *cups_; }
    // The listener of one of the three queues.
    static CaptureListener& listener(const std::string& queue);
    // Adds a raw queue for this test only and returns its listener.
    CaptureListener& addQueue(const std::string& name);
    // For a test that removes its queue itself.
    void forgetQueue(const std::string& name);

  private:
    struct Queue {
        std::string name;
        std::unique_ptr<CaptureListener> listener;
    };
    static inline std::unique_ptr<PrivateCups> cups_;
    static inline std::vector<Queue> suiteQueues_;
    static inline std::optional<std::string> startError_;
    std::vector<Queue> testQueues_;
};

// Prints `bytes` as one raw job named "Kalvor" on the selected printer,
// written in pieces of `piece` bytes, as the label composer does.
void printJob(Printer& printer, const std::string& bytes, std::size_t piece = 4096);

// Every byte value 00 to FF, `rounds` times over, each round shifted by one
// so that the large jobs are not a plain repetition.
std::string everyByteValue(int rounds = 1);

}  // namespace kalvor::testing
