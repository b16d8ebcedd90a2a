#include "product_list_command.h"

#include <stdexcept>

#include "definition/product_list.h"
#include "printing/check/product_check.h"
#include "printing/languages/profile_job.h"
#include "printing/product_job.h"
#include "product_list_dialog.h"
#include "settings/column_setting.h"
#include "settings/qt_text.h"
#include "spreadsheet/product_list_file.h"

namespace kalvor {

namespace {

// A choice that cannot be kept does not keep the list from printing.
void keepColumns(const ColumnSetting& kept, const ProductList& list, DialogService& dialogs) {
    try {
        if (const std::string note = kept.save(list.headings, list.columns); !note.empty()) {
            dialogs.showMessage("Informasi", note, MessageIcon::Information);
        }
    } catch (const std::runtime_error& e) {
        dialogs.showMessage("Error", e.what(), MessageIcon::Error);
    }
}

}  // namespace

void PrintProductListCommand(const LabelFields& page, const PrinterProfile& profile,
                             Printer& printer, DialogService& dialogs,
                             const std::filesystem::path& settingsFile, QWidget* parent) {
    const auto file = dialogs.chooseFileToOpen(kProductListFile);
    if (!file) {
        return;
    }
    const ColumnSetting kept(settingsFile);
    // A sheet's columns as the user last chose them for its headings.
    const auto withKeptColumns = [&kept](ProductList list) {
        if (auto columns = kept.load(list.headings)) {
            assignColumns(list, std::move(*columns));
        }
        return list;
    };
    std::optional<ProductListFile> opened;
    SheetChoice sheets;
    ProductList list;
    try {
        opened.emplace(*file);
        auto [index, first] = opened->firstList();
        list = withKeptColumns(std::move(first));
        std::vector<bool> hidden;
        for (std::size_t sheet = 0; sheet < opened->sheets().size(); ++sheet) {
            hidden.push_back(opened->sheetHidden(sheet));
        }
        sheets = {opened->sheets(), std::move(hidden), index,
                  [&](std::size_t sheet) { return withKeptColumns(opened->list(sheet)); }};
    } catch (const ProductListError& e) {
        dialogs.showMessage("Error", e.what(), MessageIcon::Error);
        return;
    }
    ProductListDialog dialog(QString::fromStdU16String(file->filename().u16string()),
                             std::move(list), page, profile, printer.PrinterName(), parent,
                             std::move(sheets));
    if (dialog.exec() != QDialog::Accepted || dialog.chosenLabels() == 0) {
        return;
    }
    if (dialog.columnsAsked()) {
        keepColumns(kept, dialog.list(), dialogs);
    }
    try {
        printProductList(page, dialog.chosenRows(), printer, profile);
    } catch (const TooManyLabels& e) {
        dialogs.showMessage("Error", e.what(), MessageIcon::Error);
    }
}

}  // namespace kalvor
