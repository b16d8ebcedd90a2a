#include "raw_payload.h"

#include <cstdint>

namespace kalvor::testing {

namespace {

constexpr std::size_t kBlockSize = 300 * 1024;

}  // namespace

std::string rawPayloadHead() {
    std::string head;
    for (int value = 0; value <= 0xFF; ++value) {
        head.push_back(static_cast<char>(value));
    }
    return head;
}

std::string rawPayloadBlock() {
    // A linear congruential sequence: no short period, so a dropped, doubled
    // or reordered piece shows as a difference.
    std::string block(kBlockSize, '\0');
    std::uint32_t state = 12345;
    for (char& byte : block) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return block;
}

std::string rawPayload() {
    return rawPayloadHead() + rawPayloadBlock();
}

}  // namespace kalvor::testing
