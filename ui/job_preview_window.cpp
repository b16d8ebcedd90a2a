#include "job_preview_window.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kalvor {

JobPreviewWindow::JobPreviewWindow(const QImage& paper, const QString& check, QWidget* parent)
    : QDialog(parent) {
    setObjectName("JobPreviewWindow");
    setWindowTitle("Pratinjau Cetak");
    auto* picture = new QLabel;
    picture->setObjectName("JobPreviewPaper");
    if (paper.isNull()) {
        picture->setText("Tidak ada yang dicetak.");
    } else {
        picture->setPixmap(QPixmap::fromImage(paper));
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(picture);
    scroll->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    if (!check.isEmpty()) {
        auto* line = new QLabel(check);
        line->setObjectName("JobPreviewCheck");
        layout->addWidget(line);
    }
    resize(paper.isNull() ? 320 : paper.width() + 48, 600);
}

}  // namespace kalvor
