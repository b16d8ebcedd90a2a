#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "definition/memory_fields.h"
#include "definition/product_list.h"
#include "printing/check/product_check.h"
#include "printing/profile/printer_profile.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QPushButton;
class QTableView;
class QTableWidget;

namespace kalvor {

class PreviewBand;
class ProductTableModel;

// A workbook's sheets, the one shown first and how to read another: its list
// with its columns, or a ProductListError. Empty names for a CSV file; a
// sheet the user hid is true in `hidden`.
struct SheetChoice {
    std::vector<std::string> names;
    std::vector<bool> hidden;
    std::size_t current = 0;
    std::function<ProductList(std::size_t)> read;
};

// A product list before it is printed: one table row per product with its
// check, the rows with problems left out unless ticked back in, a summary
// line and a button that say how many labels the ticked rows print, the
// printer they print on, and the first label of the selected row as the
// printer prints it. When no column is the code, two hold one role or a
// column is left over, a drop-down per column of the file says what it
// holds, and the rows are checked again at once. A workbook of several
// sheets has a drop-down of its sheets. A row's code, name, price and count
// are edited in their cells; the row is checked again at once, and the
// correction is what prints (the file is never written). Printed only by
// its print button (a click or Alt+C), never by Enter; nothing is printed
// here.
class ProductListDialog : public QDialog {
    Q_OBJECT
  public:
    ProductListDialog(const QString& fileName, ProductList list, const LabelFields& page,
                      const PrinterProfile& profile, const std::string& printerName,
                      QWidget* parent = nullptr, SheetChoice sheets = {});

    // The ticked rows, in file order, and how many labels they print; none
    // while the columns have a problem.
    std::vector<ProductRow> chosenRows() const;
    int chosenLabels() const;

    // The list with its columns as the user left them, and whether the
    // user was asked for them.
    const ProductList& list() const { return list_; }
    bool columnsAsked() const;

    // "&Cetak N label" as the button says it.
    static QString printCaption(int labels);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildTable();
    QHBoxLayout* buildButtons(QLabel* printerLabel);
    QWidget* buildSheetChoice();
    void showColumnChoice();
    QWidget* buildColumnChoice();
    void chooseSheet(int index);
    void chooseColumn(std::size_t column, int entry);
    void correctRow(std::size_t row, ProductColumn column, const std::string& value);
    void checkRows();
    void showColumns();
    void updateCount();
    void showSelectedLabel();

    ProductList list_;
    SheetChoice sheets_;
    MemoryFields ulangPage_;
    PrinterProfile profile_;
    ProductTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QWidget* columnChoice_ = nullptr;
    QTableWidget* columns_ = nullptr;
    QLabel* summary_ = nullptr;
    PreviewBand* preview_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace kalvor
