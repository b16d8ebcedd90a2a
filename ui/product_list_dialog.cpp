#include "product_list_dialog.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

enum Column { kLine, kCode, kName, kPrice, kCount, kSymbology, kCheck, kColumnCount };

constexpr std::array<const char*, kColumnCount> kHeaders{"Baris",  "Kode", "Nama",   "Harga",
                                                         "Jumlah", "Tipe", "Periksa"};

}  // namespace

// The products with a tick each; the tick sits in the line column.
class ProductTableModel : public QAbstractTableModel {
  public:
    explicit ProductTableModel(std::vector<check::CheckedProduct> products, QObject* parent)
        : QAbstractTableModel(parent), products_(std::move(products)) {
        for (const check::CheckedProduct& product : products_) {
            ticked_.push_back(!product.leftOut());
        }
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
        if (role != Qt::DisplayRole) {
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

  private:
    std::vector<check::CheckedProduct> products_;
    std::vector<bool> ticked_;
};

namespace {

QString summary(const std::vector<check::CheckedProduct>& products,
                const std::vector<std::string>& ignoredColumns) {
    int labels = 0;
    int problems = 0;
    for (const check::CheckedProduct& product : products) {
        labels += product.leftOut() ? 0 : product.labels;
        problems += product.leftOut() ? 1 : 0;
    }
    QString text = QString(
                       "%1 produk, %2 label, %3 baris bermasalah (tidak dicetak kecuali "
                       "dicentang)")
                       .arg(products.size())
                       .arg(labels)
                       .arg(problems);
    if (!ignoredColumns.empty()) {
        QStringList names;
        for (const std::string& column : ignoredColumns) {
            names << "\"" + toQString(column) + "\"";
        }
        text += "\nKolom diabaikan: " + names.join(", ");
    }
    return text;
}

}  // namespace

ProductListDialog::ProductListDialog(const QString& fileName,
                                     std::vector<check::CheckedProduct> products,
                                     const std::vector<std::string>& ignoredColumns,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName("ProductListDialog");
    setWindowTitle("Cetak Daftar Produk - " + fileName);
    auto* summaryLine = new QLabel(summary(products, ignoredColumns), this);
    summaryLine->setObjectName("lblRingkasan");
    model_ = new ProductTableModel(std::move(products), this);
    auto* table = new QTableView(this);
    table->setObjectName("tblProduk");
    table->setModel(model_);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* buttons = new QDialogButtonBox(this);
    print_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    print_->setObjectName("btnCetakDaftar");
    buttons->addButton("Batal", QDialogButtonBox::RejectRole)->setObjectName("btnBatal");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(model_, &QAbstractItemModel::dataChanged, this, &ProductListDialog::updateCount);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLine);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(760, 480);
    updateCount();
}

std::vector<ProductRow> ProductListDialog::chosenRows() const {
    std::vector<ProductRow> rows;
    for (std::size_t i = 0; i < model_->products().size(); ++i) {
        if (model_->ticked(i)) {
            rows.push_back(model_->products()[i].row);
        }
    }
    return rows;
}

int ProductListDialog::chosenLabels() const {
    int labels = 0;
    for (std::size_t i = 0; i < model_->products().size(); ++i) {
        labels += model_->ticked(i) ? model_->products()[i].labels : 0;
    }
    return labels;
}

QString ProductListDialog::printCaption(int labels) {
    return QString("Cetak %1 label").arg(labels);
}

void ProductListDialog::updateCount() {
    const int labels = chosenLabels();
    print_->setText(printCaption(labels));
    print_->setEnabled(labels > 0);
}

}  // namespace kalvor
