#pragma once

#include <functional>

namespace kalvor {

// Runs `call` on a thread of its own and returns when it has returned,
// raising its failure here. Meanwhile the window goes on painting and its
// timers run, but the user's input is dropped (clicks, keys, a close of the
// window): a print runs to its end inside the command that started it, and
// no second command can start before it has. Without a widget application
// the call runs where it is made.
void waitPainting(const std::function<void()>& call);

}  // namespace kalvor
