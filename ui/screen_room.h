#pragma once

#include <QScreen>
#include <QSize>
#include <QWidget>

namespace kalvor {

// The largest size a window over `window`'s parent may take with its frame
// on the screen: the parent's frame stands for the one it will get.
inline QSize screenRoom(const QWidget& window) {
    const QWidget* frameOf = window.parentWidget() ? window.parentWidget()->window() : &window;
    const QSize frame = frameOf->frameGeometry().size() - frameOf->size();
    return window.screen()->availableGeometry().size() - frame;
}

}  // namespace kalvor
