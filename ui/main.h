#pragma once

// The main window; the program's entry is app/main.cpp.
//
// It owns the label definition: every field is one of its widgets, and it
// implements LabelFields over them, so printing and the definition file read
// and write the widgets live. Each handler makes one call: into the
// definition store (files), the label composer (printing) or the printer
// object (printer choice). Failures are not caught here; they reach the
// application's general error report.

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "definition/definition_store.h"
#include "definition/field_limits.h"
#include "definition/label_fields.h"
#include "dialog_service.h"
#include "main_layout.h"
#include "paper_setting.h"
#include "printing/label_composer.h"
#include "printing/printer.h"

namespace kalvor {

class TFormMain : public QMainWindow, public LabelFields {
    Q_OBJECT
  public:
    using Clock = std::function<QDate()>;

    // The status reader is a spooler back-end of the window's own, read off
    // the user-interface thread; without one the line says the state is unknown.
    TFormMain(Printer& printer, DialogService& dialogs, std::filesystem::path executableFolder,
              Clock today, std::unique_ptr<SpoolerBackend> statusReader = nullptr,
              QWidget* parent = nullptr);

    // LabelFields over the widgets.
    std::string text(std::string_view field) const override;
    void setText(std::string_view field, std::string_view text) override;
    std::size_t maxLength(std::string_view field) const override;
    void setMaxLength(std::string_view field, std::size_t limit) override;
    bool checked(std::string_view menu) const override;
    void setChecked(std::string_view menu, bool on) override;
    Page page() const override;
    void showPage(Page page) override;

    // Printing and the definition file, as the window's own operations.
    void PrintBarcodeStart(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                           std::string_view LEBAR);
    void SimpanData();
    void BukaData(const std::filesystem::path& NAMAFILE);

    static const FileDialogSpec OpenDialog1;
    static const FileDialogSpec SaveDialog1;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void MenuBukaClick();
    void MenuSimpanClick();
    void MenuCetakClick();
    void MenuCetakDaftarClick();
    void bbtnCetakUlangClick();
    void bbtnCetakUrutClick();
    void MenuUlangClick();
    void MenuUrutClick();
    void MenuRataTengahClick();
    void MenuRataKiriClick();
    void MenuKertas58Click();
    void MenuKertas80Click();
    void MenuKeluarClick();
    void MenuAboutClick();
    void edkodeKeyPress(QObject* Sender, char32_t& Key);
    void edkodeUrutKeyPress(QObject* Sender, char32_t& Key);
    void cbxtipeChange(QObject* Sender);
    void cbxtipeUrutChange(QObject* Sender);

    // The preview band follows every change of the showing page; the
    // benchmark turns it off to measure typing without it.
    void refreshPreview();
    void showWholeJob();
    const preview::Paper& paper() const { return paper_; }
    void setPreviewEnabled(bool on) { previewEnabled_ = on; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWindow();
    QWidget* buildPage(const QString& name, std::span<const ControlPlace> places);
    void buildMenu();
    void connectHandlers();
    void attachInputRules();
    void followChangesInPreview();
    QAction* addCommand(QMenu* menu, const char* name, const char* caption,
                        void (TFormMain::*handler)());
    QLineEdit* edit(std::string_view field) const;
    QComboBox* choice(std::string_view field) const;
    QAction* command(std::string_view name) const;
    int cmbPrinterSelectedIndex() const;
    void fillPrinterList();
    void readPrinterListAgain();
    void applyCodeLimit(std::string_view symbologyField, std::string_view codeField);
    void showPrinterChoice();
    void choosePaper(const preview::Paper& paper);
    void showPaper();

    Printer& printer_;
    DialogService& dialogs_;
    Clock today_;
    DefinitionStore store_;
    LabelComposer composer_;
    FieldLimits limits_;
    PaperSetting paperSetting_;
    preview::Paper paper_;
    struct UnshownBytes {
        QString shown;
        std::string bytes;
    };
    std::map<std::string, UnshownBytes, std::less<>> unshownBytes_;
    bool shown_ = false;
    bool previewEnabled_ = true;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tabUlang = nullptr;
    QWidget* tabUrut = nullptr;
    class PrinterDropDown* cmbPrinter = nullptr;
    QPushButton* bbtnCetakUlang = nullptr;
    QPushButton* bbtnCetakUrut = nullptr;
    class PreviewBand* band_ = nullptr;
    class StatusLine* statusLine_ = nullptr;
};

}  // namespace kalvor
