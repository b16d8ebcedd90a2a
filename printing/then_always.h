#pragma once

namespace kalvor {

// Runs `action`, then `after`, also when the action fails.
template <typename Action, typename After>
void thenAlways(Action action, After after) {
    try {
        action();
    } catch (...) {
        after();
        throw;
    }
    after();
}

}  // namespace kalvor
