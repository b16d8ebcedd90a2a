#include "preview_band.h"

#include <QMouseEvent>
#include <QPainter>

#include "qt_text.h"

namespace kalvor {

namespace {

constexpr int kMargin = 4;
constexpr int kCheckHeight = 15;

}  // namespace

PreviewBand::PreviewBand(QWidget* parent) : QWidget(parent), check_(new QLabel(this)) {
    setObjectName("PreviewBand");
    check_->setObjectName("PreviewCheck");
    check_->setStyleSheet("color: #a00000;");
    setToolTip("Pratinjau label pertama; klik dua kali untuk melihat seluruh cetakan");
}

QRect PreviewBand::paperArea() const {
    return QRect(kMargin, kMargin, width() - 2 * kMargin, height() - 3 * kMargin - kCheckHeight);
}

void PreviewBand::showPreview(const preview::LabelPreview& preview) {
    image_ = preview.image;
    check_->setText(toQString(preview.check));
    check_->setGeometry(kMargin, height() - kMargin - kCheckHeight, width() - 2 * kMargin,
                        kCheckHeight);
    update();
}

void PreviewBand::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = paperArea();
    painter.fillRect(area, palette().window().color().darker(108));
    if (image_.isNull()) {
        return;
    }
    // The paper scaled to fit the band, never enlarged past the printer's dots.
    QSize size = image_.size().scaled(area.size(), Qt::KeepAspectRatio);
    if (size.width() > image_.width()) {
        size = image_.size();
    }
    const QRect target(area.left() + (area.width() - size.width()) / 2, area.top(), size.width(),
                       size.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    painter.setPen(palette().mid().color());
    painter.drawRect(target.adjusted(0, 0, -1, -1));
}

void PreviewBand::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit wholeJobWanted();
}

}  // namespace kalvor
