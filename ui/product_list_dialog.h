#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "definition/product_list.h"
#include "printing/check/product_check.h"

class QLabel;
class QPushButton;
class QTableView;

namespace kalvor {

class ProductTableModel;

// A product list before it is printed: one table row per product with its
// check, the rows with problems left out unless ticked back in, a summary
// line, and a button that says how many labels it will print. Accepted only
// by that button; nothing is printed here.
class ProductListDialog : public QDialog {
    Q_OBJECT
  public:
    ProductListDialog(const QString& fileName, std::vector<check::CheckedProduct> products,
                      const std::vector<std::string>& ignoredColumns, QWidget* parent = nullptr);

    // The ticked rows, in file order, and how many labels they print.
    std::vector<ProductRow> chosenRows() const;
    int chosenLabels() const;

    // "Cetak N label" as the button says it.
    static QString printCaption(int labels);

  private:
    void updateCount();

    ProductTableModel* model_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace kalvor
