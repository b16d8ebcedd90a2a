#include "field_input_filter.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <memory>
#include <stdexcept>

namespace kalvor {

namespace {

// Whether the line edit would insert the key's text: the same test as its
// own, so that shortcuts (Ctrl+A, Ctrl+Z) and editing keys stay its own.
bool entersText(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Ctrl+Shift+Insert pastes the primary selection where the system has one.
QClipboard::Mode pasteMode(const QKeyEvent& key) {
    const bool selection = key.key() == Qt::Key_Insert &&
                           key.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    return selection ? QClipboard::Selection : QClipboard::Clipboard;
}

// The line edit's own paste is an undo step of its own; its insert joins the
// edits before and after it. Moving the cursor ends a step, as it does while
// typing; in an empty field, clearing it does.
void endUndoStep(QLineEdit& edit) {
    if (edit.hasSelectedText()) {
        return;  // replacing a selection starts a step anyway
    }
    if (edit.text().isEmpty()) {
        edit.clear();
        return;
    }
    const int at = edit.cursorPosition();
    edit.setCursorPosition(at > 0 ? at - 1 : at + 1);
    edit.setCursorPosition(at);
}

// A command of the line edit's own menu: Qt names them from 6.5 on, their
// text tells before.
QAction* menuCommand(const QMenu& menu, const QString& name, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name || action->text().section('\t', 0, 0) == text) {
            return action;
        }
    }
    throw std::runtime_error("The edit box's menu has no " + text.toStdString() + " command");
}

// Qt 6.4 redoes a character typed over a selection made leftwards with the
// old selection kept, starting before the text: the next key typed then
// replaces the wrong characters, and undoing it puts NUL characters into the
// text, which would be printed. Such a selection is dropped; the text and
// the cursor stay as the redo left them.
void dropStaleSelection(QLineEdit& edit) {
    const QString text = edit.text();
    const QString selected = edit.selectedText();
    const int start = edit.selectionStart();
    if (!selected.isEmpty() && (start < 0 || text.mid(start, selected.size()) != selected)) {
        edit.deselect();
    }
    if (edit.cursorPosition() > text.size()) {
        edit.setCursorPosition(int(text.size()));
    }
}

}  // namespace

FieldInputFilter::FieldInputFilter(QLineEdit* edit, KeyFilter filter,
                                   std::function<std::size_t()> limit)
    : QObject(edit), edit_(edit), filter_(std::move(filter)), limit_(std::move(limit)) {
    edit->installEventFilter(this);
}

bool FieldInputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_ || forwarding_ || edit_->isReadOnly()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        case QEvent::InputMethod:
            return inputMethod(static_cast<QInputMethodEvent*>(event));
        case QEvent::MouseButtonRelease:
            return mouseRelease(static_cast<QMouseEvent*>(event));
        default:
            return false;
    }
}

// A typed character reaches the line edit as the filter lets it through, or
// not at all; the line edit then inserts it as it inserts any keystroke.
bool FieldInputFilter::keyPress(QKeyEvent* key) {
    if (key->matches(QKeySequence::Paste)) {
        paste(pasteMode(*key));
        key->accept();
        return true;
    }
    if (key->matches(QKeySequence::Redo)) {
        redo();
        key->accept();
        return true;
    }
    if (!entersText(*key)) {
        return false;
    }
    const QString kept = entered(key->text(), edit_->selectedText());
    if (kept == key->text()) {
        return false;
    }
    if (!kept.isEmpty()) {
        QKeyEvent changed(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                          key->nativeVirtualKey(), key->nativeModifiers(), kept,
                          key->isAutoRepeat(), key->count(), key->device());
        forward(changed);
    }
    key->accept();  // a discarded key goes nowhere else
    return true;
}

// The line edit's own menu, with its Paste and Redo going through the filter.
bool FieldInputFilter::contextMenu(const QContextMenuEvent* request) {
    std::unique_ptr<QMenu> menu(edit_->createStandardContextMenu());
    QAction* pasteAction = menuCommand(*menu, "edit-paste", QLineEdit::tr("&Paste"));
    pasteAction->disconnect(edit_);
    connect(pasteAction, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
    QAction* redoAction = menuCommand(*menu, "edit-redo", QLineEdit::tr("&Redo"));
    redoAction->disconnect(edit_);
    connect(redoAction, &QAction::triggered, this, [this] { redo(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(request->globalPos());
    return true;
}

// A drop lands where it is let go and replaces nothing.
bool FieldInputFilter::drop(QDropEvent* drop) {
    const QMimeData* data = drop->mimeData();
    if (data == nullptr || !data->hasText()) {
        return false;
    }
    QMimeData kept;
    kept.setText(entered(data->text(), {}));
    if (kept.text().isEmpty()) {
        QDragLeaveEvent leave;  // the line edit hides its drop cursor
        forward(leave);
        drop->ignore();
        return true;
    }
    QDropEvent changed(drop->position(), drop->possibleActions(), &kept, drop->buttons(),
                       drop->modifiers(), drop->type());
    changed.setDropAction(drop->dropAction());
    forward(changed);
    drop->setDropAction(changed.dropAction());
    drop->setAccepted(changed.isAccepted());
    return true;
}

bool FieldInputFilter::inputMethod(QInputMethodEvent* input) {
    const QString commit = input->commitString();
    if (commit.isEmpty()) {
        return false;
    }
    const QString replaced =
        edit_->hasSelectedText()
            ? edit_->selectedText()
            : edit_->text().mid(edit_->cursorPosition() + input->replacementStart(),
                                input->replacementLength());
    const QString kept = entered(commit, replaced);
    if (kept == commit) {
        return false;
    }
    QInputMethodEvent changed(input->preeditString(), input->attributes());
    changed.setCommitString(kept, input->replacementStart(), input->replacementLength());
    forward(changed);
    input->setAccepted(changed.isAccepted());
    return true;
}

// A middle click pastes the primary selection where the system has one.
bool FieldInputFilter::mouseRelease(const QMouseEvent* release) {
    if (release->button() != Qt::MiddleButton ||
        !QGuiApplication::clipboard()->supportsSelection()) {
        return false;
    }
    edit_->deselect();
    paste(QClipboard::Selection);
    return true;
}

// Pasted text goes in at the cursor, replacing the selection, as far as the
// filter and the limit let it. A paste the rule refuses entirely changes
// nothing; one that does not fit still ends the undo step, as the line
// edit's own paste does.
void FieldInputFilter::paste(QClipboard::Mode mode) {
    const QString text = QGuiApplication::clipboard()->text(mode);
    const QString kept = entered(text, edit_->selectedText());
    if (kept.isEmpty()) {
        if (!enteredText(text, filter_, limit_()).isEmpty()) {
            endUndoStep(*edit_);
        }
        return;
    }
    endUndoStep(*edit_);
    edit_->insert(kept);
    endUndoStep(*edit_);
}

void FieldInputFilter::redo() {
    edit_->redo();
    dropStaleSelection(*edit_);
}

QString FieldInputFilter::entered(QStringView text, QStringView replaced) const {
    return enteredText(text, filter_, roomLeft(edit_->text(), replaced, limit_()));
}

void FieldInputFilter::forward(QEvent& changed) {
    forwarding_ = true;
    const auto done = qScopeGuard([this] { forwarding_ = false; });
    QCoreApplication::sendEvent(edit_, &changed);
}

}  // namespace kalvor
