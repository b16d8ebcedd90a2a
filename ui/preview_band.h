#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "printing/preview/label_preview.h"

namespace kalvor {

// The band above the tabs: the first label as the printer will print it,
// scaled to fit, and one line that warns of a code the printer would print
// wrongly. A double click asks for the whole job.
class PreviewBand : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewBand(QWidget* parent = nullptr);

    void showPreview(const preview::LabelPreview& preview);

    const QImage& image() const { return image_; }
    QString checkText() const { return check_->text(); }

  signals:
    void wholeJobWanted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QRect paperArea() const;

    QImage image_;
    QLabel* check_;
};

}  // namespace kalvor
