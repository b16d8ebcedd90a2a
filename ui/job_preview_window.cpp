#include "job_preview_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "printing/preview/paper_painter.h"
#include "screen_room.h"

namespace kalvor {

PaperView::PaperView(std::shared_ptr<const preview::PrintedPaper> printed,
                     const preview::Paper& paper, QWidget* parent)
    : QAbstractScrollArea(parent), printed_(std::move(printed)), paper_(paper) {
    setObjectName("JobPreviewPaper");
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(preview::kLineSpacing);
}

int PaperView::top() const {
    return verticalScrollBar()->value();
}

void PaperView::setRanges() {
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, printed_->length - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, paper_.width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

void PaperView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    setRanges();
}

void PaperView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().dark());
    const int rows = std::min(viewport()->height(), printed_->length - top());
    const int left = std::max(0, (viewport()->width() - paper_.width) / 2);
    const QImage part = preview::paintPaperPart(*printed_, paper_, top(), rows);
    painter.drawImage(left - horizontalScrollBar()->value(), 0, part);
}

void PaperView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    event->accept();
}

JobPreviewWindow::JobPreviewWindow(std::shared_ptr<const preview::PrintedPaper> printed,
                                   const preview::Paper& paper, const QString& check,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName("JobPreviewWindow");
    setWindowTitle("Pratinjau Cetak");
    auto* layout = new QVBoxLayout(this);
    if (!printed || printed->length <= 0) {
        layout->addWidget(new QLabel("Tidak ada yang dicetak."));
    } else {
        view_ = new PaperView(std::move(printed), paper);
        layout->addWidget(view_);
    }
    if (!check.isEmpty()) {
        auto* line = new QLabel(check);
        line->setObjectName("JobPreviewCheck");
        line->setWordWrap(true);
        layout->addWidget(line);
    }
    // A paper wider than the screen scrolls across instead.
    const QSize wanted(view_ == nullptr ? 320 : paper.width + 48, 600);
    resize(wanted.boundedTo(screenRoom(*this)));
}

}  // namespace kalvor
