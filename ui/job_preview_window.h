#pragma once

#include <QDialog>
#include <QImage>

namespace kalvor {

// The whole job at the printer's scale, one screen pixel a printer dot,
// scrollable.
class JobPreviewWindow : public QDialog {
    Q_OBJECT
  public:
    JobPreviewWindow(const QImage& paper, const QString& check, QWidget* parent = nullptr);

    const QImage& paper() const { return paper_; }

  private:
    QImage paper_;
};

}  // namespace kalvor
