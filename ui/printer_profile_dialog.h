#pragma once

#include <QDialog>
#include <optional>
#include <string>

#include "printing/profile/printer_profile.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kalvor {

// One printer's profile: its language, resolution and stock, picked from the
// common stocks or typed as a custom one. OK keeps what the dialog shows;
// Batal and Escape change nothing.
class PrinterProfileDialog : public QDialog {
    Q_OBJECT
  public:
    PrinterProfileDialog(const std::string& printer, const PrinterProfile& profile,
                         QWidget* parent = nullptr);

    // The profile as the dialog shows it.
    PrinterProfile profile() const;

    // Shows the dialog over `parent`; the profile the user confirmed, none
    // when cancelled.
    static std::optional<PrinterProfile> edit(const std::string& printer,
                                              const PrinterProfile& profile, QWidget* parent);

    // The entries of the stock drop-down around the common stocks.
    static constexpr const char* kRollEntry = "Kertas gulung (lebar dari menu Kertas)";
    static constexpr const char* kCustomEntry = "Ukuran lain";

  public slots:
    // Refuses a stock wider than the printer prints.
    void accept() override;

  private:
    void buildFields();
    void checkWidth();
    void showProfile(const PrinterProfile& profile);
    void presetChosen(int entry);
    void stockEdited();
    void enableFields();
    void offerCodePages(PrinterLanguage language);
    int presetEntryOf(const LabelStock& stock) const;
    PrinterLanguage chosenLanguage() const;
    LabelStock stock() const;

    QComboBox* language_;
    QComboBox* dpi_;
    QComboBox* preset_;
    QComboBox* kind_;
    QDoubleSpinBox* width_;
    QDoubleSpinBox* height_;
    QDoubleSpinBox* gap_;
    QSpinBox* across_;
    QDoubleSpinBox* columnGap_;
    QDoubleSpinBox* offset_;
    QCheckBox* feed_;
    QCheckBox* cut_;
    QComboBox* codePage_;
    QCheckBox* picture_;
    QLabel* languageHint_;
    QLabel* warning_;
    QPushButton* ok_;
    double rollWidth_ = 80;
    bool showing_ = false;
};

}  // namespace kalvor
