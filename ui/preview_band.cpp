#include "preview_band.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

constexpr int kMargin = 4;
constexpr int kCheckHeight = 15;
constexpr char kCheckColour[] = "#a00000";
// A label of one short line would otherwise fill the band with blocks.
constexpr double kLargestScale = 4;

double fitScale(const QSize& part, const QSize& area) {
    if (part.isEmpty()) {
        return 0;
    }
    return std::min({static_cast<double>(area.width()) / part.width(),
                     static_cast<double>(area.height()) / part.height(), kLargestScale});
}

}  // namespace

PreviewBand::PreviewBand(QWidget* parent) : QWidget(parent), checkLine_(new QLabel(this)) {
    setObjectName("PreviewBand");
    checkLine_->setObjectName("PreviewCheck");
    // A palette colour rather than a style sheet, which would give the line a
    // style of its own to build and apply.
    QPalette red;
    red.setColor(QPalette::WindowText, QColor(kCheckColour));
    checkLine_->setPalette(red);
    setToolTip("Pratinjau label pertama; klik dua kali untuk melihat seluruh cetakan");
}

QRect PreviewBand::paperArea() const {
    return QRect(kMargin, kMargin, width() - 2 * kMargin, height() - 3 * kMargin - kCheckHeight);
}

void PreviewBand::showPreview(const preview::LabelPreview& preview) {
    image_ = preview.image;
    printedPart_ = preview.printedPart.isEmpty() ? image_.rect() : preview.printedPart;
    barcodePart_ = preview.barcodePart;
    check_ = toQString(preview.check);
    layOut();
}

void PreviewBand::resizeEvent(QResizeEvent* /*event*/) {
    layOut();
}

void PreviewBand::layOut() {
    checkLine_->setGeometry(kMargin, height() - kMargin - kCheckHeight, width() - 2 * kMargin,
                            kCheckHeight);
    checkLine_->setText(
        checkLine_->fontMetrics().elidedText(check_, Qt::ElideRight, checkLine_->width()));
    checkLine_->setToolTip(check_);
    chooseShownPart();
    update();
}

// The whole printed part when it fits readably; else the barcode with its
// titles, and when even that is too tall, as much of it from the first
// title down as fits at a readable scale.
void PreviewBand::chooseShownPart() {
    shown_ = QImage();
    shownPart_ = printedPart_;
    const QSize area = paperArea().size();
    shownScale_ = fitScale(shownPart_.size(), area);
    if (image_.isNull() || area.isEmpty()) {
        return;
    }
    if (shownScale_ < kReadableScale && !barcodePart_.isEmpty()) {
        shownPart_ = barcodePart_;
        shownScale_ = fitScale(shownPart_.size(), area);
        if (shownScale_ < kReadableScale) {
            shownScale_ = std::min(kReadableScale, fitScale(QSize(shownPart_.width(), 1), area));
            shownPart_.setHeight(
                std::min(shownPart_.height(), static_cast<int>(area.height() / shownScale_)));
        }
    }
    const QSize size(std::max(1, static_cast<int>(shownPart_.width() * shownScale_)),
                     std::max(1, static_cast<int>(shownPart_.height() * shownScale_)));
    // Smooth: scaled down a dot at a time, thin bars would vanish.
    shown_ = image_.copy(shownPart_)
                 .scaled(size, Qt::IgnoreAspectRatio,
                         shownScale_ < 1 ? Qt::SmoothTransformation : Qt::FastTransformation);
}

void PreviewBand::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = paperArea();
    painter.fillRect(area, palette().window().color().darker(108));
    if (shown_.isNull()) {
        return;
    }
    const QRect target(area.left() + (area.width() - shown_.width()) / 2, area.top(),
                       shown_.width(), shown_.height());
    painter.fillRect(target, Qt::white);
    painter.drawImage(target, shown_);
    painter.setPen(palette().mid().color());
    painter.drawRect(target.adjusted(-1, -1, 0, 0));
}

void PreviewBand::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit wholeJobWanted();
}

}  // namespace kalvor
