#pragma once

#include <optional>
#include <string>
#include <vector>

#include "definition/label_fields.h"
#include "definition/product_list.h"
#include "paper.h"
#include "printing/profile/printer_profile.h"

namespace kalvor::check {

// A row of a product list as the Ulang page would print it, with the
// preview band's check of its label.
struct CheckedProduct {
    ProductRow row;
    std::string symbology;  // the name of the symbology it prints in
    std::string code;       // as printed: capitals where the code field keeps them
    std::string name;       // the first title line
    std::string price;      // the first note line
    int labels = 0;         // how many labels it prints
    std::string problem;    // what is wrong with it; empty when it prints well
    // False when the row's own values cannot be set (see
    // productValueProblem): such a row is never printed.
    bool printable = true;
    // Why printing its barcode would first ask the user (unreadableRun).
    std::optional<std::string> unreadable;
    // The price is no amount rupiahAmount reads: it prints as written.
    bool unclearPrice = false;

    // Left out of the job unless the user ticks it back in: it cannot be
    // printed, has no code, its barcode would not scan or its price is not
    // clear.
    bool leftOut() const {
        return !printable || code.empty() || unreadable.has_value() || unclearPrice;
    }
};

// Why a left-out row is left out, and that alone: what its values cannot
// give the page, "kode kosong", or why its barcode would not scan and that
// its price is no clear amount. Empty for a row that prints.
std::string leftOutReason(const CheckedProduct& product);

// Every row in order. The problem is what the row's values cannot give the
// page (reading, symbology, count), otherwise the band's check of the
// label: a wrong check digit or length, characters the symbology cannot
// encode, a barcode wider than the paper, a title or note longer than a
// line; then a price that is no clear amount and why ("Harga \"-13000\"
// tidak jelas: negatif"), a value its field cuts ("Nama dipotong: 35
// huruf": it prints cut), and last "karakter kontrol dihapus" when its
// values lost control characters (see cleanedProductRow). Only the price
// leaves the row out.
std::vector<CheckedProduct> checkProductList(const std::vector<ProductRow>& rows,
                                             const LabelFields& page,
                                             const Paper& paper = kPaper80);
// The same for a printer of `profile` (runCheck and unreadableRun for it).
std::vector<CheckedProduct> checkProductList(const std::vector<ProductRow>& rows,
                                             const LabelFields& page,
                                             const PrinterProfile& profile);

}  // namespace kalvor::check
