#pragma once

// The main window; the program's entry is app/main.cpp. The names of the
// class, its controls, handlers and methods (TFormMain, edkode,
// bbtnCetakUlangClick, PrintBarcodeStart, SimpanData, ...) are fixed by the
// program's original design and keep its style; NAMING.md lists them, and the
// convention every other name follows.
//
// It owns the label definition: every field is one of its widgets, and its
// WidgetFields reads and writes them for the definition store, the label
// composer and the preview, so they see the fields live. The widgets come
// from the layout table (main_builder.h). What is left here is the wiring
// and the handlers, each making one call: into the definition store
// (files), the label composer (printing), the printer choice or the paper
// choice. Failures are not caught here; they reach the application's
// general error report.

#include <QDate>
#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "definition/definition_store.h"
#include "definition/label_fields.h"
#include "dialog_service.h"
#include "main_builder.h"
#include "paper_choice.h"
#include "printer_choice.h"
#include "printing/label_composer.h"
#include "printing/printer.h"
#include "profile_choice.h"
#include "widget_fields.h"

namespace kalvor {

class TFormMain : public QMainWindow {
    Q_OBJECT
  public:
    using Clock = std::function<QDate()>;

    // The status reader is a spooler back-end of the window's own, read off
    // the user-interface thread; without one the line says the state is unknown.
    TFormMain(Printer& printer, DialogService& dialogs, std::filesystem::path executableFolder,
              Clock today, std::unique_ptr<SpoolerBackend> statusReader = nullptr,
              QWidget* parent = nullptr);
    ~TFormMain() override;

    // The window's fields, as its WidgetFields reads and writes them.
    LabelFields& fields() { return fields_; }
    const LabelFields& fields() const { return fields_; }

    // Printing and the definition file, as the window's own operations. A
    // print button prints its page's run (pageRun) as PrintBarcodeStart
    // prints the run of these values.
    void PrintBarcodeStart(std::string_view TIPE, std::string_view KODE, std::string_view TINGGI,
                           std::string_view LEBAR);
    void SimpanData();
    void BukaData(const std::filesystem::path& NAMAFILE);

    static const FileDialogSpec OpenDialog1;
    static const FileDialogSpec SaveDialog1;
    // Where "Cetak ke File..." writes the job.
    static const FileDialogSpec JobFileDialog;

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void MenuBukaClick();
    void MenuSimpanClick();
    void MenuCetakClick();
    void MenuCetakFileClick();
    void MenuCetakDaftarClick();
    void bbtnCetakUlangClick();
    void bbtnCetakUrutClick();
    void MenuUlangClick();
    void MenuUrutClick();
    void MenuRataTengahClick();
    void MenuRataKiriClick();
    void MenuKertas58Click();
    void MenuKertas80Click();
    void MenuPengaturanPrinterClick();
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
    const check::Paper& paper() const { return paperChoice_.paper(); }
    // The profile of the printer the print buttons print on.
    PrinterProfile profile() const { return profileChoice_.profile(); }
    void setPreviewEnabled(bool on) { previewEnabled_ = on; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void connectHandlers();
    void filterKeys();
    void printRun(const LabelRun& run);
    void printRunToFile(const LabelRun& run);
    bool runWanted(const LabelRun& run);
    void printFollowed(const std::function<void()>& print);
    void tellJobFate();
    void showSaveNote(const std::string& note);
    void proposeNarrowerBars(const PrinterProfile& profile);

    Printer& printer_;
    DialogService& dialogs_;
    Clock today_;
    MainWidgets widgets_;  // made first: what follows works on them
    StatusLine* statusLine_;
    PrinterChoice printerChoice_;
    WidgetFields fields_;
    DefinitionStore store_;
    LabelComposer composer_;
    PaperChoice paperChoice_;
    ProfileChoice profileChoice_;
    bool shown_ = false;
    bool previewEnabled_ = true;
};

}  // namespace kalvor
