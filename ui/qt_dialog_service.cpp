#include "qt_dialog_service.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

QMessageBox::Icon iconFor(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Confirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// `escapeButton` is the answer of Escape and the close box; without one Qt
// picks it (Cancel, No, or the only button).
QMessageBox::StandardButton ask(QWidget* parent, MessageIcon icon, std::string_view caption,
                                std::string_view text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton,
                                QMessageBox::StandardButton escapeButton = QMessageBox::NoButton) {
    QMessageBox box(iconFor(icon), toQString(caption), toQString(text), buttons, parent);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<std::filesystem::path> runFileDialog(QWidget* parent, const FileDialogSpec& spec,
                                                   QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    const bool anyName = mode == QFileDialog::AcceptSave || spec.takesNewName;
    dialog.setFileMode(anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(toQString(spec.filterName) + " (" + toQString(spec.pattern) + ")");
    dialog.setDefaultSuffix(toQString(spec.defaultSuffix));
    if (!spec.proposedName.empty()) {
        dialog.selectFile(toQString(spec.proposedName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return toPath(dialog.selectedFiles().constFirst());
}

}  // namespace

void QtDialogService::showMessage(std::string_view caption, std::string_view text,
                                  MessageIcon icon) {
    ask(parent_, icon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtDialogService::confirm(std::string_view caption, std::string_view text) {
    return ask(parent_, MessageIcon::Confirmation, caption, text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

bool QtDialogService::confirmDefaultNo(std::string_view caption, std::string_view text) {
    return ask(parent_, MessageIcon::Confirmation, caption, text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
               QMessageBox::No) == QMessageBox::Yes;
}

// The general error report's text names its buttons OK and Cancel: they
// keep those names whatever language the other buttons speak.
bool QtDialogService::askOkCancel(std::string_view caption, std::string_view text) {
    // Cancel is the drastic answer: only choosing it counts, never a dismissal.
    QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text),
                    QMessageBox::Ok | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText("OK");
    box.button(QMessageBox::Cancel)->setText("Cancel");
    return box.exec() == QMessageBox::Ok;
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToOpen(const FileDialogSpec& spec) {
    return runFileDialog(parent_, spec, QFileDialog::AcceptOpen);
}

std::optional<std::filesystem::path> QtDialogService::chooseFileToSave(const FileDialogSpec& spec) {
    return runFileDialog(parent_, spec, QFileDialog::AcceptSave);
}

}  // namespace kalvor
