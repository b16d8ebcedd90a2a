#pragma once

#include <QPointer>
#include <QWidget>

#include "dialog_service.h"

namespace kalvor {

// The dialogs as real Qt message boxes and file dialogs.
class QtDialogService : public DialogService {
  public:
    // Dialogs are centred on `parent` once it is set.
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(std::string_view caption, std::string_view text, MessageIcon icon) override;
    bool confirm(std::string_view caption, std::string_view text) override;
    bool confirmDefaultNo(std::string_view caption, std::string_view text) override;
    bool askOkCancel(std::string_view caption, std::string_view text) override;
    std::optional<std::filesystem::path> chooseFileToOpen(const FileDialogSpec& spec) override;
    std::optional<std::filesystem::path> chooseFileToSave(const FileDialogSpec& spec) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace kalvor
