#include "job_preview_window.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kalvor {

namespace {

// The paper of a whole job, painted a part at a time: a run of labels is far
// taller than a pixmap may be.
class PaperView : public QWidget {
  public:
    explicit PaperView(const QImage& paper) : paper_(paper) {
        setObjectName("JobPreviewPaper");
        setFixedSize(paper_.size());
    }

    const QImage& paper() const { return paper_; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), paper_, event->rect());
    }

  private:
    QImage paper_;
};

}  // namespace

JobPreviewWindow::JobPreviewWindow(const QImage& paper, const QString& check, QWidget* parent)
    : QDialog(parent), paper_(paper) {
    setObjectName("JobPreviewWindow");
    setWindowTitle("Pratinjau Cetak");
    auto* layout = new QVBoxLayout(this);
    if (paper.isNull()) {
        layout->addWidget(new QLabel("Tidak ada yang dicetak."));
    } else {
        auto* scroll = new QScrollArea;
        scroll->setWidget(new PaperView(paper));
        scroll->setAlignment(Qt::AlignHCenter);
        layout->addWidget(scroll);
    }
    if (!check.isEmpty()) {
        auto* line = new QLabel(check);
        line->setObjectName("JobPreviewCheck");
        layout->addWidget(line);
    }
    resize(paper.isNull() ? 320 : paper.width() + 48, 600);
}

}  // namespace kalvor
