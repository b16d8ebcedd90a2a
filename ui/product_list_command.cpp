#include "product_list_command.h"

#include "definition/product_list.h"
#include "printing/check/product_check.h"
#include "printing/product_job.h"
#include "product_list_dialog.h"
#include "settings/qt_text.h"

namespace kalvor {

void PrintProductListCommand(const LabelFields& page, const check::Paper& paper, Printer& printer,
                             DialogService& dialogs, QWidget* parent) {
    const auto file = dialogs.chooseFileToOpen(kProductListFile);
    if (!file) {
        return;
    }
    ProductList list;
    try {
        list = readProductList(*file);
    } catch (const ProductListError& e) {
        dialogs.showMessage("Error", e.what(), MessageIcon::Error);
        return;
    }
    ProductListDialog dialog(QString::fromStdU16String(file->filename().u16string()),
                             check::checkProductList(list.rows, page, paper), list.ignoredColumns,
                             parent);
    if (dialog.exec() == QDialog::Accepted && dialog.chosenLabels() > 0) {
        try {
            printProductList(page, dialog.chosenRows(), printer);
        } catch (const TooManyLabels& e) {
            dialogs.showMessage("Error", e.what(), MessageIcon::Error);
        }
    }
}

}  // namespace kalvor
