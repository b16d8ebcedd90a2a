/*
 * Runs a private CUPS scheduler once per suite with three raw queues, each delivering to a
 * CaptureListener of its own, plus queues that a single test adds and TearDown removes. A
 * scheduler that fails to start is not thrown from SetUpTestSuite. Its message is kept, and each
 * test's SetUp fails with it. A machine without CUPS skips every test. printJob and everyByteValue
 * are shared by the delivery tests.
 */
#include "cups_queues.h"

#include <algorithm>
#include <exception>

namespace kalvor::testing {

void CupsQueues::SetUpTestSuite() {
    // cups_ stays null here, and SetUp skips each test on the same check, so cups() is never
    // reached with it null.
    if (!PrivateCups::installed()) {
        return;
    }
    try {
        cups_ = std::make_unique<PrivateCups>();
        // Each name is copied into a std::string. Zulu, alpha, then the default queue: the order
        // the header promises.
        for (const std::string name : {"Zulu", "alpha", kDefaultQueue.c_str()}) {
            auto capture = std::make_unique<CaptureListener>();
            cups_->addRawQueue(name, capture->port());
            suiteQueues_.push_back({name, std::move(capture)});
        }
        // Set only once all three queues exist.
        cups_->setDefault(kDefaultQueue);
    } catch (const std::exception& e) {
        // Queues added before the failure stay in suiteQueues_ until TearDownTestSuite.
        startError_ = e.what();
    }
}

void CupsQueues::TearDownTestSuite() {
    cups_.reset();  // stops the scheduler before its printers go
    suiteQueues_.clear();
    startError_.reset();
}

void CupsQueues::SetUp() {
    if (!PrivateCups::installed()) {
        GTEST_SKIP() << PrivateCups::kNotInstalled;
    }
    // The streamed *startError_ is evaluated only when the assertion fails, that is, when it holds
    // a value.
    ASSERT_FALSE(startError_) << "the private CUPS scheduler did not start: " << *startError_;
}

void CupsQueues::TearDown() {
    // Every queue gets its removal tried even when an earlier one throws. The failure is reported,
    // and the list is cleared anyway.
    for (const Queue& queue : testQueues_) {
        try {
            cups_->removeQueue(queue.name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cleaning up: " << e.what();
        }
    }
    testQueues_.clear();
}

CaptureListener& CupsQueues::listener(const std::string& queue) {
    // Only the suite's three queues are searched; a name from addQueue throws.
    const auto found = std::find_if(suiteQueues_.begin(), suiteQueues_.end(),
                                    [&](const Queue& q) { return q.name == queue; });
    if (found == suiteQueues_.end()) {
        throw std::invalid_argument("no suite queue " + queue);
    }
    return *found->listener;
}

CaptureListener& CupsQueues::addQueue(const std::string& name) {
    auto capture = std::make_unique<CaptureListener>();
    cups_->addRawQueue(name, capture->port());
    testQueues_.push_back({name, std::move(capture)});
    return *testQueues_.back().listener;
}

void CupsQueues::forgetQueue(const std::string& name) {
    // Drops the entry and its listener, so TearDown does not remove a queue the test already
    // removed.
    std::erase_if(testQueues_, [&](const Queue& q) { return q.name == name; });
}

void printJob(Printer& printer, const std::string& bytes, std::size_t piece) {
    printer.Title = "Kalvor";
    printer.RawMode = true;
    printer.BeginDoc();
    // 10 bytes in pieces of 4 are written as 4, 4, then 2.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        std::size_t written = 0;
        const std::size_t count = std::min(piece, bytes.size() - at);
        printer.Write(bytes.data() + at, count, written);
    }
    printer.EndDoc();
}

// rounds × 256 bytes. Round r's byte i is (i + r) mod 256, so round 1 runs 01…FF, 00.
std::string everyByteValue(int rounds) {
    std::string bytes;
    for (int round = 0; round < rounds; ++round) {
        for (int value = 0; value < 256; ++value) {
            bytes.push_back(static_cast<char>((value + round) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace kalvor::testing
