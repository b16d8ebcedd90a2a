#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "printing/preview/label_preview.h"

namespace kalvor {

// The band above the tabs: the first label as the printer will print it, and
// one line that warns of a code the printer would print wrongly. The band
// shows the printed part of the label as large as it fits; a label too tall
// to fit readably shows its barcode with its titles, large enough to read
// (the double-click window shows the rest). The check line is cut with "..."
// where it is too long; its tooltip holds the whole text. A double click
// asks for the whole job.
class PreviewBand : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewBand(QWidget* parent = nullptr);

    void showPreview(const preview::LabelPreview& preview);

    // The whole first label, a pixel a dot.
    const QImage& image() const { return image_; }
    // The whole check text, and the line as the band shows it.
    const QString& checkText() const { return check_; }
    QString shownCheckLine() const { return checkLine_->text(); }
    // The part of image() the band shows, and its screen pixels per dot.
    QRect shownPart() const { return shownPart_; }
    double shownScale() const { return shownScale_; }

    // Below this many screen pixels a dot, bars and text blur together.
    static constexpr double kReadableScale = 0.5;

  signals:
    void wholeJobWanted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QRect paperArea() const;
    void layOut();
    void chooseShownPart();

    QImage image_;
    QRect printedPart_;
    QRect barcodePart_;
    QRect shownPart_;
    double shownScale_ = 0;
    QImage shown_;  // shownPart_ at shownScale_
    QString check_;
    QLabel* checkLine_;
};

}  // namespace kalvor
