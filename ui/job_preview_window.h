#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <memory>

#include "printing/preview/printed_paper.h"
#include "printing/preview/printer_model.h"

namespace kalvor {

// The paper of a whole job, one screen pixel a printer dot. Only the rows on
// screen are painted, from what the job prints, so a run of any length opens
// at once. Home, End, Page Up and Page Down scroll it.
class PaperView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    PaperView(std::shared_ptr<const preview::PrintedPaper> printed, const preview::Paper& paper,
              QWidget* parent = nullptr);

    int paperLength() const { return printed_->length; }
    int paperWidth() const { return paper_.width; }
    // The first paper row on screen.
    int top() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setRanges();

    std::shared_ptr<const preview::PrintedPaper> printed_;
    preview::Paper paper_;
};

// The whole job in a window of its own; Escape closes it.
class JobPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    // `printed` null or empty: nothing is printed.
    JobPreviewWindow(std::shared_ptr<const preview::PrintedPaper> printed,
                     const preview::Paper& paper, const QString& check, QWidget* parent = nullptr);

    // Null when nothing is printed.
    PaperView* paperView() const { return view_; }

  private:
    PaperView* view_ = nullptr;
};

}  // namespace kalvor
