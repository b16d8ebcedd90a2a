#include "product_list_dialog.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

#include "preview_band.h"
#include "printing/preview/label_preview.h"
#include "printing/product_job.h"
#include "screen_room.h"
#include "settings/qt_text.h"

namespace kalvor {

namespace {

enum Column { kLine, kCode, kName, kPrice, kCount, kSymbology, kCheck, kColumnCount };

constexpr std::array<const char*, kColumnCount> kHeaders{"Baris",  "Kode", "Nama",   "Harga",
                                                         "Jumlah", "Tipe", "Periksa"};

// The drop-down's entries: the five columns in the table's order, then none.
constexpr int kIgnoredEntry = 5;

// The table's columns the user may correct, and the list's column each is.
std::optional<ProductColumn> editedColumn(int column) {
    switch (column) {
        case kCode:
            return ProductColumn::Code;
        case kName:
            return ProductColumn::Name;
        case kPrice:
            return ProductColumn::Price;
        case kCount:
            return ProductColumn::Count;
        default:
            return std::nullopt;
    }
}

// The value a correction starts from: the row's own, as the list gave it.
QString rowValue(const check::CheckedProduct& product, ProductColumn column) {
    switch (column) {
        case ProductColumn::Code:
            return toQString(product.row.code);
        case ProductColumn::Name:
            return toQString(product.row.name.value_or(""));
        case ProductColumn::Price:
            return toQString(product.row.price.value_or(""));
        case ProductColumn::Count:
            return product.row.count ? toQString(*product.row.count)
                                     : QString::number(product.labels);
        default:
            return {};
    }
}

QString headingsHelp() {
    return "Judul kolom yang dikenali: " + toQString(acceptedHeadingsText()) + ".";
}

}  // namespace

// The products with a tick each; the tick sits in the line column. A
// correction typed into a cell goes to `correct`, which checks the row again.
class ProductTableModel : public QAbstractTableModel {
  public:
    using Correction = std::function<void(std::size_t, ProductColumn, const std::string&)>;

    ProductTableModel(QObject* parent, Correction correct)
        : QAbstractTableModel(parent), correct_(std::move(correct)) {}

    // Row `row` checked again; ticked when it now prints well, unticked when
    // it does not.
    void replaceProduct(std::size_t row, check::CheckedProduct product) {
        products_[row] = std::move(product);
        ticked_[row] = !products_[row].leftOut();
        const int at = static_cast<int>(row);
        emit dataChanged(index(at, 0), index(at, kColumnCount - 1));
    }

    void setProducts(std::vector<check::CheckedProduct> products) {
        beginResetModel();
        products_ = std::move(products);
        ticked_.clear();
        for (const check::CheckedProduct& product : products_) {
            ticked_.push_back(!product.leftOut());
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(products_.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : kColumnCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const check::CheckedProduct& product = products_[static_cast<std::size_t>(index.row())];
        if (role == Qt::CheckStateRole && index.column() == kLine) {
            return ticked_[static_cast<std::size_t>(index.row())] ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::ForegroundRole && product.leftOut()) {
            return QColor(Qt::darkRed);
        }
        if (role == Qt::EditRole) {
            const auto column = editedColumn(index.column());
            return column ? rowValue(product, *column) : QVariant();
        }
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
            return {};
        }
        switch (index.column()) {
            case kLine:
                return product.row.line;
            case kCode:
                return toQString(product.code);
            case kName:
                return toQString(product.name);
            case kPrice:
                return toQString(product.price);
            case kCount:
                return product.labels;
            case kSymbology:
                return toQString(product.symbology);
            case kCheck:
                return toQString(product.problem.empty() ? "OK" : product.problem);
        }
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role == Qt::EditRole) {
            const auto column = editedColumn(index.column());
            if (!column) {
                return false;
            }
            correct_(static_cast<std::size_t>(index.row()), *column, toUtf8(value.toString()));
            return true;
        }
        if (role != Qt::CheckStateRole || index.column() != kLine) {
            return false;
        }
        ticked_[static_cast<std::size_t>(index.row())] = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const bool printable = products_[static_cast<std::size_t>(index.row())].printable;
        if (index.column() == kLine && printable) {
            flags |= Qt::ItemIsUserCheckable;
        }
        if (editedColumn(index.column())) {
            flags |= Qt::ItemIsEditable;
        }
        return flags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            return QString(kHeaders[static_cast<std::size_t>(section)]);
        }
        return {};
    }

    const std::vector<check::CheckedProduct>& products() const { return products_; }
    bool ticked(std::size_t row) const { return ticked_[row]; }

    int tickedLabels() const {
        int labels = 0;
        for (std::size_t i = 0; i < products_.size(); ++i) {
            labels += ticked_[i] ? products_[i].labels : 0;
        }
        return labels;
    }

  private:
    Correction correct_;
    std::vector<check::CheckedProduct> products_;
    std::vector<bool> ticked_;
};

namespace {

QString quotedNames(const std::vector<std::string>& names) {
    QStringList quoted;
    for (const std::string& name : names) {
        quoted << "\"" + toQString(name) + "\"";
    }
    return quoted.join(", ");
}

// The ticked rows' labels, as the print button counts them.
QString summary(const ProductTableModel& model, const ProductList& list) {
    int problems = 0;
    for (const check::CheckedProduct& product : model.products()) {
        problems += product.leftOut() ? 1 : 0;
    }
    QString text = QString(
                       "%1 produk, %2 label, %3 baris bermasalah (tidak dicetak kecuali "
                       "dicentang)")
                       .arg(model.products().size())
                       .arg(list.problems.empty() ? model.tickedLabels() : 0)
                       .arg(problems);
    if (list.hiddenRows > 0) {
        text += QString("\n%1 baris tersembunyi dilewati").arg(list.hiddenRows);
    }
    if (!list.ignoredColumns.empty()) {
        text += "\nKolom diabaikan: " + quotedNames(list.ignoredColumns);
    }
    for (const std::string& problem : list.problems) {
        text += "\nTidak dicetak: " + toQString(problem);
    }
    return text;
}

QString printerLine(const std::string& printerName) {
    return "Printer: " +
           (printerName.empty() ? QString("belum ada printer terpilih") : toQString(printerName));
}

int entryOf(const std::optional<ProductColumn>& column) {
    return column ? static_cast<int>(*column) : kIgnoredEntry;
}

}  // namespace

ProductListDialog::ProductListDialog(const QString& fileName, ProductList list,
                                     const LabelFields& page, const PrinterProfile& profile,
                                     const std::string& printerName, QWidget* parent,
                                     SheetChoice sheets)
    : QDialog(parent),
      list_(std::move(list)),
      sheets_(std::move(sheets)),
      ulangPage_(ulangPageOf(page)),
      profile_(profile) {
    setObjectName("ProductListDialog");
    setWindowTitle("Cetak Daftar Produk - " + fileName);
    summary_ = new QLabel(this);
    summary_->setObjectName("lblRingkasan");
    // A long line wraps: the dialog never grows past the screen.
    summary_->setWordWrap(true);
    summary_->setToolTip(headingsHelp());
    auto* printerLabel = new QLabel(printerLine(printerName), this);
    printerLabel->setObjectName("lblPrinterDaftar");
    printerLabel->setWordWrap(true);
    buildTable();
    preview_ = new PreviewBand(this);
    preview_->setObjectName("PreviewDaftar");
    preview_->setMinimumHeight(150);
    QHBoxLayout* buttons = buildButtons(printerLabel);
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(summary_);
    if (sheets_.names.size() > 1) {
        layout_->addWidget(buildSheetChoice());
    }
    layout_->addWidget(table_, 1);
    layout_->addWidget(preview_);
    layout_->addLayout(buttons);
    showColumnChoice();
    resize(QSize(800, 600).boundedTo(screenRoom(*this)));
    checkRows();
}

void ProductListDialog::buildTable() {
    model_ = new ProductTableModel(
        this, [this](std::size_t row, ProductColumn column, const std::string& value) {
            correctRow(row, column, value);
        });
    table_ = new QTableView(this);
    table_->setObjectName("tblProduk");
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // A code is checked digit by digit: it is never cut.
    table_->horizontalHeader()->setSectionResizeMode(kCode, QHeaderView::ResizeToContents);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(model_, &QAbstractItemModel::dataChanged, this, &ProductListDialog::updateCount);
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ProductListDialog::showSelectedLabel);
}

// The printer named beside the print and cancel buttons.
QHBoxLayout* ProductListDialog::buildButtons(QLabel* printerLabel) {
    print_ = new QPushButton(this);
    print_->setObjectName("btnCetakDaftar");
    auto* cancel = new QPushButton("&Batal", this);
    cancel->setObjectName("btnBatal");
    // No default button: Enter belongs to the table.
    for (QPushButton* button : {print_, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(print_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printerLabel, 1);
    buttons->addWidget(print_);
    buttons->addWidget(cancel);
    return buttons;
}

// "Lembar:" and the workbook's sheets, a hidden one marked: it is shown
// only when picked.
QWidget* ProductListDialog::buildSheetChoice() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QComboBox(box);
    choice->setObjectName("cbxLembar");
    for (std::size_t i = 0; i < sheets_.names.size(); ++i) {
        const bool hidden = i < sheets_.hidden.size() && sheets_.hidden[i];
        choice->addItem(toQString(sheets_.names[i]) + (hidden ? " (tersembunyi)" : ""));
    }
    choice->setCurrentIndex(static_cast<int>(sheets_.current));
    auto* label = new QLabel("&Lembar:", box);
    label->setBuddy(choice);
    layout->addWidget(label);
    layout->addWidget(choice, 1);
    connect(choice, &QComboBox::activated, this, &ProductListDialog::chooseSheet);
    return box;
}

// The column drop-downs, when the list's columns ask for them, above the
// table; a sheet chosen since may ask for them or not.
void ProductListDialog::showColumnChoice() {
    if (columnChoice_ != nullptr) {
        delete columnChoice_;
        columnChoice_ = nullptr;
        columns_ = nullptr;
    }
    if (list_.problems.empty() && list_.ignoredColumns.empty()) {
        return;
    }
    columnChoice_ = buildColumnChoice();
    layout_->insertWidget(layout_->indexOf(table_), columnChoice_);
}

// A sheet that cannot be read shows why, and nothing prints from it.
void ProductListDialog::chooseSheet(int index) {
    if (index < 0 || static_cast<std::size_t>(index) == sheets_.current) {
        return;
    }
    sheets_.current = static_cast<std::size_t>(index);
    try {
        list_ = sheets_.read(sheets_.current);
    } catch (const ProductListError& e) {
        list_ = ProductList{};
        list_.problems.push_back(e.what());
    }
    showColumnChoice();
    checkRows();
}

// A correction of one cell: the row's value, and its record's cell when the
// list has the column, so that a column chosen later keeps it. The row is
// checked again; whatever reading it found wrong is the user's to judge now.
void ProductListDialog::correctRow(std::size_t row, ProductColumn column,
                                   const std::string& value) {
    ProductRow& corrected = list_.rows[row];
    switch (column) {
        case ProductColumn::Code:
            corrected.code = value;
            break;
        case ProductColumn::Name:
            corrected.name = value;
            break;
        case ProductColumn::Price:
            corrected.price = value;
            break;
        case ProductColumn::Count:
            corrected.count = value;
            break;
        default:
            return;
    }
    corrected.problem.clear();
    ProductRecord& record = list_.records[row];
    record.problem.clear();
    const auto at = std::find(list_.columns.begin(), list_.columns.end(), std::optional(column));
    if (at != list_.columns.end()) {
        const auto position = static_cast<std::size_t>(at - list_.columns.begin());
        record.cells.resize(std::max(record.cells.size(), position + 1));
        record.cells[position] = value;
    }
    model_->replaceProduct(row, check::checkProductList({corrected}, ulangPage_, profile_).front());
    showSelectedLabel();
}

// A row of drop-downs under the file's own headings, and the headings the
// program knows by itself.
QWidget* ProductListDialog::buildColumnChoice() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* help = new QLabel("Pilih isi tiap kolom file. " + headingsHelp(), box);
    help->setObjectName("lblJudulKolom");
    help->setWordWrap(true);
    columns_ = new QTableWidget(1, static_cast<int>(list_.headings.size()), box);
    columns_->setObjectName("tblKolom");
    columns_->verticalHeader()->hide();
    columns_->setToolTip(headingsHelp());
    QStringList headings;
    for (std::size_t i = 0; i < list_.headings.size(); ++i) {
        headings << toQString(list_.headings[i]);
        auto* choice = new QComboBox(columns_);
        choice->setObjectName(QString("cbxKolom%1").arg(i));
        for (const ProductColumnNames& names : productColumns()) {
            choice->addItem(toQString(names.caption));
        }
        choice->addItem(toQString(kIgnoredRole));
        columns_->setCellWidget(0, static_cast<int>(i), choice);
        connect(choice, &QComboBox::activated, this,
                [this, i](int entry) { chooseColumn(i, entry); });
    }
    columns_->setHorizontalHeaderLabels(headings);
    columns_->resizeColumnsToContents();
    columns_->setFixedHeight(columns_->horizontalHeader()->sizeHint().height() +
                             columns_->rowHeight(0) + 2 * columns_->frameWidth() +
                             columns_->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(help);
    layout->addWidget(columns_);
    return box;
}

bool ProductListDialog::columnsAsked() const {
    return columns_ != nullptr;
}

void ProductListDialog::chooseColumn(std::size_t column, int entry) {
    const auto chosen = entry >= 0 && entry < kIgnoredEntry
                            ? std::optional(static_cast<ProductColumn>(entry))
                            : std::nullopt;
    assignColumns(list_, withColumn(list_.columns, column, chosen));
    checkRows();
}

// The rows checked as the columns now stand.
void ProductListDialog::checkRows() {
    model_->setProducts(check::checkProductList(list_.rows, ulangPage_, profile_));
    showColumns();
    updateCount();
    if (model_->rowCount({}) > 0) {
        table_->setCurrentIndex(model_->index(0, kLine));
    } else {
        showSelectedLabel();
    }
}

void ProductListDialog::showColumns() {
    if (columns_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < list_.columns.size(); ++i) {
        auto* choice = qobject_cast<QComboBox*>(columns_->cellWidget(0, static_cast<int>(i)));
        choice->setCurrentIndex(entryOf(list_.columns[i]));
    }
}

std::vector<ProductRow> ProductListDialog::chosenRows() const {
    std::vector<ProductRow> rows;
    if (!list_.problems.empty()) {
        return rows;
    }
    for (std::size_t i = 0; i < model_->products().size(); ++i) {
        if (model_->ticked(i)) {
            rows.push_back(model_->products()[i].row);
        }
    }
    return rows;
}

int ProductListDialog::chosenLabels() const {
    return list_.problems.empty() ? model_->tickedLabels() : 0;
}

QString ProductListDialog::printCaption(int labels) {
    return QString("&Cetak %1 label").arg(labels);
}

void ProductListDialog::updateCount() {
    const int labels = chosenLabels();
    print_->setText(printCaption(labels));
    print_->setEnabled(labels > 0);
    summary_->setText(summary(*model_, list_));
}

// The first label of the selected row, drawn from the bytes it prints.
void ProductListDialog::showSelectedLabel() {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) {
        preview_->showPreview({});
        return;
    }
    const ProductRow& row = model_->products()[static_cast<std::size_t>(current.row())].row;
    preview_->showPreview(preview::previewFirstLabel(productFields(ulangPage_, row), profile_));
}

// Enter moves down the table, as in a spreadsheet; it never prints.
void ProductListDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    const QModelIndex current = table_->currentIndex();
    if (current.isValid() && current.row() + 1 < model_->rowCount({})) {
        table_->setCurrentIndex(model_->index(current.row() + 1, current.column()));
    }
}

}  // namespace kalvor
