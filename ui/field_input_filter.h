#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QObject>
#include <functional>

#include "input_rules.h"

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace kalvor {

// Applies a field's key filter and length limit where new characters enter
// a line edit: each typed character, before the line edit sees it, and the
// text of a paste, a drop or an input method, which is known exactly.
// Everything else (selections, the cursor, deleting, undo, redo) is the line
// edit's own, except that a redo never leaves a selection outside the text.
// Text the program sets does not pass through it.
class FieldInputFilter : public QObject {
    Q_OBJECT
  public:
    FieldInputFilter(QLineEdit* edit, KeyFilter filter, std::function<std::size_t()> limit);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPress(QKeyEvent* key);
    bool contextMenu(const QContextMenuEvent* request);
    bool drop(QDropEvent* drop);
    bool inputMethod(QInputMethodEvent* input);
    bool mouseRelease(const QMouseEvent* release);
    void paste(QClipboard::Mode mode);
    void redo();
    QString entered(QStringView text, QStringView replaced) const;
    void forward(QEvent& changed);

    QLineEdit* edit_;
    KeyFilter filter_;
    std::function<std::size_t()> limit_;
    bool forwarding_ = false;
};

}  // namespace kalvor
