#include "preview_band.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

#include "settings/qt_text.h"

namespace kalvor {

namespace {

constexpr int kMargin = 4;
constexpr int kCheckHeight = 15;  // a line of the check
constexpr char kCheckColour[] = "#a00000";
// How much larger one label must show than in its row to be shown alone.
constexpr double kOneLabelGain = 1.25;
// The band's width holds the widest paper the printer takes.
constexpr int kWidestPaper = std::max(preview::kPaper80.width, preview::kPaper58.width);

// `text` in lines of at most `width` pixels, broken between words, at most
// `most` of them; what does not fit ends the last with "...".
QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width, int most) {
    QStringList lines;
    QString line;
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString longer = line.isEmpty() ? words[i] : line + ' ' + words[i];
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        if (lines.size() + 1 == most) {
            line = QStringList(words.mid(i)).join(' ').prepend(line + ' ');
            break;
        }
        lines << line;
        line = words[i];
    }
    if (!line.isEmpty()) {
        lines << metrics.elidedText(line, Qt::ElideRight, width);
    }
    return lines;
}

}  // namespace

PreviewBand::PreviewBand(QWidget* parent)
    : QWidget(parent),
      checkLine_(new QLabel(this)),
      acrossLine_(new QLabel(this)),
      checkLeft_(kMargin) {
    acrossLine_->setObjectName("PreviewAcross");
    acrossLine_->hide();
    setObjectName("PreviewBand");
    checkLine_->setObjectName("PreviewCheck");
    checkLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A palette colour rather than a style sheet, which would give the line a
    // style of its own to build and apply.
    QPalette red;
    red.setColor(QPalette::WindowText, QColor(kCheckColour));
    checkLine_->setPalette(red);
    setToolTip("Pratinjau label pertama; klik dua kali untuk melihat seluruh cetakan");
}

QRect PreviewBand::paperArea() const {
    return QRect(kMargin, kMargin, width() - 2 * kMargin,
                 height() - 3 * kMargin - checkLineCount_ * kCheckHeight);
}

QRectF PreviewBand::shownPaper() const {
    const QRect area = paperArea();
    if (oneLabel_) {
        const double width = shownPart_.width() * shownScale_;
        const double left = area.left() + (area.width() - width - acrossWidth()) / 2;
        return QRectF(left, area.top(), width, area.height());
    }
    const double width = paper_.width * shownScale_;
    return QRectF(area.left() + (area.width() - width) / 2, area.top(), width, area.height());
}

void PreviewBand::showPreview(const preview::LabelPreview& preview) {
    image_ = preview.image;
    paper_ = preview.paper;
    printedPart_ = preview.printedPart.isEmpty() ? image_.rect() : preview.printedPart;
    check_ = toQString(preview.check);
    firstLabel_ = QRect();
    across_ = 1;
    if (preview.printed && !preview.printed->labels.empty()) {
        const preview::PrintedLabel& first = preview.printed->labels.front();
        across_ = static_cast<int>(std::count_if(
            preview.printed->labels.begin(), preview.printed->labels.end(),
            [&first](const preview::PrintedLabel& label) { return label.row == first.row; }));
        firstLabel_ = QRect(paper_.margin() + first.x, first.y, first.width, first.height)
                          .intersected(image_.rect());
    }
    layOut();
}

void PreviewBand::alignCheckLine(int left) {
    checkLeft_ = left;
    layOut();
}

void PreviewBand::resizeEvent(QResizeEvent* /*event*/) {
    layOut();
}

void PreviewBand::layOut() {
    layOutCheckLine();
    chooseShownPart();
    update();
}

void PreviewBand::layOutCheckLine() {
    const int width = std::max(1, this->width() - kMargin - checkLeft_);
    const QStringList lines = wrapped(check_, checkLine_->fontMetrics(), width, kCheckLines);
    checkLineCount_ = std::max<int>(1, static_cast<int>(lines.size()));
    const int height = checkLineCount_ * kCheckHeight;
    checkLine_->setGeometry(checkLeft_, this->height() - kMargin - height, width, height);
    checkLine_->setText(lines.join('\n'));
    checkLine_->setToolTip(check_);
}

// The printed rows across the paper's whole width, as large as the band's
// height lets them be, no larger than the widest receipt paper across the
// band; a label printer's wider stock is made to fit.
void PreviewBand::chooseShownPart() {
    const QRect area = paperArea();
    const int widest = std::max(kWidestPaper, paper_.width);
    shownScale_ = area.isEmpty() ? 0 : static_cast<double>(area.width()) / widest;
    shownPart_ = QRect(0, printedPart_.top(), image_.width(), printedPart_.height());
    if (!image_.isNull() && !shownPart_.isEmpty() && !area.isEmpty()) {
        shownScale_ =
            std::min(shownScale_, static_cast<double>(area.height()) / shownPart_.height());
    }
    showOneLabel(area, shownScale_);
}

// One label of the row, when alone it shows markedly larger than in the row.
void PreviewBand::showOneLabel(const QRect& area, double rowScale) {
    oneLabel_ = false;
    acrossLine_->setText(QString("x %1").arg(across_));
    acrossLine_->adjustSize();
    if (across_ > 1 && !firstLabel_.isEmpty() && !area.isEmpty()) {
        const double oneScale =
            std::min(static_cast<double>(area.width() - acrossWidth()) / firstLabel_.width(),
                     static_cast<double>(area.height()) / firstLabel_.height());
        oneLabel_ = oneScale > kOneLabelGain * rowScale;
        if (oneLabel_) {
            shownScale_ = oneScale;
            shownPart_ = firstLabel_;
        }
    }
    acrossLine_->setVisible(oneLabel_);
    if (oneLabel_) {
        const QRectF paper = shownPaper();
        acrossLine_->move(static_cast<int>(paper.right()) + kMargin,
                          area.top() + (area.height() - acrossLine_->height()) / 2);
    }
}

int PreviewBand::acrossWidth() const {
    return acrossLine_->sizeHint().width() + 2 * kMargin;
}

void PreviewBand::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = paperArea();
    painter.fillRect(area, palette().window().color().darker(108));
    if (shownScale_ <= 0) {
        return;
    }
    const QRectF paper = shownPaper();
    painter.fillRect(paper, Qt::white);
    if (!image_.isNull() && !shownPart_.isEmpty()) {
        const QSizeF size(shownPart_.width() * shownScale_, shownPart_.height() * shownScale_);
        const QRectF target(QPointF(paper.left(), area.top() + (area.height() - size.height()) / 2),
                            size);
        // Smooth: scaled down a dot at a time, thin bars would vanish.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, image_, shownPart_);
    }
    painter.setPen(palette().mid().color());
    painter.drawLine(paper.topLeft(), paper.bottomLeft());
    painter.drawLine(paper.topRight(), paper.bottomRight());
}

void PreviewBand::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit wholeJobWanted();
}

}  // namespace kalvor
