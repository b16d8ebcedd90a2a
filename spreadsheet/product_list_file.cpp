#include "product_list_file.h"

#include <QString>
#include <algorithm>

#include "definition/quoted_text.h"
#include "workbook.h"

namespace kalvor {

namespace {

const std::vector<std::string> kNoSheets;

bool hasCodeColumn(const ProductList& list) {
    return std::find(list.columns.begin(), list.columns.end(),
                     std::optional(ProductColumn::Code)) != list.columns.end();
}

std::string quotedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? "" : ", ";
        text += quotedName(name);
    }
    return text;
}

}  // namespace

ProductListFile::ProductListFile(const std::filesystem::path& file)
    : file_(file), bytes_(std::make_unique<std::string>(readProductListBytes(file))) {
    try {
        workbook_ = openWorkbook(*bytes_);
    } catch (const ProductListError& e) {
        throw unreadableProductList(file_, e.what());
    }
}

ProductListFile::~ProductListFile() = default;
ProductListFile::ProductListFile(ProductListFile&&) noexcept = default;
ProductListFile& ProductListFile::operator=(ProductListFile&&) noexcept = default;

const std::vector<std::string>& ProductListFile::sheets() const {
    return workbook_ ? workbook_->sheetNames() : kNoSheets;
}

bool ProductListFile::sheetHidden(std::size_t index) const {
    return workbook_ && workbook_->sheetHidden(index);
}

ProductList ProductListFile::list(std::size_t index) const {
    try {
        if (!workbook_) {
            return parseProductList(*bytes_);
        }
        try {
            return workbook_->sheet(index);
        } catch (const ProductListError& e) {
            throw ProductListError("lembar " + quotedName(sheets().at(index)) + ": " + e.what());
        }
    } catch (const ProductListError& e) {
        throw unreadableProductList(file_, e.what());
    }
}

std::pair<std::size_t, ProductList> ProductListFile::firstList() const {
    std::optional<std::pair<std::size_t, ProductList>> first;
    std::optional<ProductListError> firstError;
    const std::size_t count = std::max<std::size_t>(sheets().size(), 1);
    bool anyShown = false;
    for (std::size_t index = 0; index < sheets().size(); ++index) {
        anyShown = anyShown || !sheetHidden(index);
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (anyShown && sheetHidden(index)) {
            continue;
        }
        try {
            ProductList read = list(index);
            if (hasCodeColumn(read)) {
                return {index, std::move(read)};
            }
            if (!first) {
                first.emplace(index, std::move(read));
            }
        } catch (const ProductListError& e) {
            if (!firstError) {
                firstError = e;
            }
        }
    }
    if (first) {
        return std::move(*first);
    }
    throw *firstError;
}

std::size_t ProductListFile::sheetNamed(std::string_view name) const {
    const QString wanted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    const auto& names = sheets();
    const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& sheet) {
        return QString::fromStdString(sheet).compare(wanted, Qt::CaseInsensitive) == 0;
    });
    const std::string file = "Daftar produk " + quotedPath(file_.filename());
    if (names.empty()) {
        throw ProductListError(file + " adalah file CSV, tanpa lembar " + quotedName(name) + ".");
    }
    if (found == names.end()) {
        throw ProductListError(file + " tidak memiliki lembar " + quotedName(name) +
                               "; lembarnya: " + quotedNames(names) + ".");
    }
    return static_cast<std::size_t>(found - names.begin());
}

}  // namespace kalvor
