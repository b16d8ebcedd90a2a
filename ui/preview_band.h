#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

#include "printing/preview/label_preview.h"

namespace kalvor {

// The band above the tabs: the first label as the printer will print it, on
// its paper, and the check of the codes the printer would print wrongly.
//
// The whole label shows, from its first printed dot to its last, scaled to
// fit the band's height; a row of labels across too wide to read whole shows
// its first label alone, with the count across beside it ("x 3"); it is never enlarged beyond the
// scale at which the widest paper fills the band's width, so text keeps the size it has on the
// paper. The paper is drawn at its own width at that scale, its edges
// marked: 58 mm paper is narrower than 80 mm, and a centred label shows
// centred on it. The check line starts where the fields do and wraps to a
// second line; a text longer than that ends the second line with "..." and
// its tooltip holds all of it. A double click asks for the whole job.
class PreviewBand : public QWidget {
    Q_OBJECT
  public:
    explicit PreviewBand(QWidget* parent = nullptr);

    void showPreview(const preview::LabelPreview& preview);
    // The left of the check line, in the band's pixels: that of the fields.
    void alignCheckLine(int left);

    // The whole first label, a pixel a dot.
    const QImage& image() const { return image_; }
    // The whole check text, and the lines as the band shows them ("\n"
    // between them).
    const QString& checkText() const { return check_; }
    QString shownCheckLine() const { return checkLine_->text(); }
    // The part of image() the band shows (the printed rows, the paper's
    // whole width), its screen pixels per dot, and the paper in the band.
    QRect shownPart() const { return shownPart_; }
    double shownScale() const { return shownScale_; }
    QRectF shownPaper() const;
    // "x 3" beside the one label shown of a row too wide to read whole;
    // empty while the whole row shows.
    QString shownAcross() const { return oneLabel_ ? acrossLine_->text() : QString(); }

    // The check line's lines at most.
    static constexpr int kCheckLines = 2;

  signals:
    void wholeJobWanted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    QRect paperArea() const;
    void layOut();
    void layOutCheckLine();
    void chooseShownPart();
    void showOneLabel(const QRect& area, double rowScale);
    int acrossWidth() const;

    QImage image_;
    preview::Paper paper_ = preview::kPaper80;
    QRect printedPart_;
    QRect shownPart_;
    double shownScale_ = 0;
    QString check_;
    QLabel* checkLine_;
    // The first label of a row across, in image pixels, and the labels in
    // that row.
    QRect firstLabel_;
    int across_ = 1;
    bool oneLabel_ = false;
    QLabel* acrossLine_;
    int checkLeft_;
    int checkLineCount_ = 1;
};

}  // namespace kalvor
