#include "paper_painter.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "printer_font.h"

namespace kalvor::preview {

namespace {

// The colours of a label printer's stock, after font A's paper's white and
// black: the backing around and between the labels, and a die-cut label's
// edge.
constexpr int kBacking = 2;
constexpr int kEdge = 3;

// Sets the bits of dots x0 to x1 (exclusive) in a Format_Mono row, whose
// leftmost dot is the top bit of the first byte: whole bytes at a time.
void setDots(uchar* row, int x0, int x1) {
    if (x0 >= x1) {
        return;
    }
    const int first = x0 >> 3;
    const int last = (x1 - 1) >> 3;
    const auto head = static_cast<uchar>(0xFF >> (x0 & 7));
    const auto tail = static_cast<uchar>(0xFF << (7 - ((x1 - 1) & 7)));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::memset(row + first + 1, 0xFF, static_cast<std::size_t>(last - first - 1));
    row[last] |= tail;
}

class PartPainter {
  public:
    PartPainter(QImage& image, const Paper& paper, int top)
        : image_(image), paper_(paper), top_(top) {}

    // One row of the bars, then copied down every row they cover here.
    void paintBars(const PrintedBars& bars) {
        const int from = std::max(bars.y, top_);
        const int to = std::min(bars.y + bars.height, top_ + image_.height());
        if (from >= to) {
            return;
        }
        std::vector<uchar> row(static_cast<std::size_t>(image_.bytesPerLine()), 0);
        const int left = paper_.margin();
        const int right = left + paper_.dotsPerLine;
        for (const check::BarSpan& bar : bars.drawn.bars) {
            const int x0 = left + bars.x + bar.x;
            setDots(row.data(), std::max(x0, left), std::min(x0 + bar.width, right));
        }
        for (int y = from; y < to; ++y) {
            uchar* line = image_.scanLine(y - top_);
            for (std::size_t i = 0; i < row.size(); ++i) {
                line[i] |= row[i];
            }
        }
    }

    void paintText(QPainter& painter, const PrintedText& text) {
        const PrinterFont& font =
            printerFont(text.cellWidth / text.across, text.cellHeight / text.down);
        // Scaled without smoothing: each dot repeated, as the printer enlarges.
        const bool enlarged = text.across > 1 || text.down > 1;
        int x = paper_.margin() + text.x;
        for (char c : text.cells) {
            const QImage& cell = font.cell(static_cast<unsigned char>(c), text.codePage);
            painter.drawImage(x, text.y - top_,
                              enlarged ? cell.scaled(text.cellWidth, text.cellHeight) : cell);
            x += text.cellWidth;
        }
    }

  private:
    QImage& image_;
    const Paper& paper_;
    int top_;
};

template <typename Items>
auto firstFrom(const Items& items, int y) {
    return std::lower_bound(items.begin(), items.end(), y,
                            [](const auto& item, int from) { return item.y < from; });
}

void fill(uchar* row, int from, int to, uchar colour) {
    if (from < to) {
        std::memset(row + from, colour, static_cast<std::size_t>(to - from));
    }
}

// The backing, the labels on it and their edges in image row y.
void paintStockRow(uchar* row, const PrintedPaper& printed, const Paper& paper, int y,
                   int tallestLabel) {
    fill(row, 0, paper.width, kBacking);
    const auto first =
        std::lower_bound(printed.labels.begin(), printed.labels.end(), y - tallestLabel,
                         [](const PrintedLabel& label, int from) { return label.y < from; });
    for (auto label = first; label != printed.labels.end() && label->y <= y; ++label) {
        if (y >= label->y + label->height) {
            continue;
        }
        const int left = std::clamp(paper.margin() + label->x, 0, paper.width);
        const int right = std::clamp(left + label->width, left, paper.width);
        const bool edgeRow = y == label->y || y == label->y + label->height - 1;
        fill(row, left, right, printed.dieCut && edgeRow ? kEdge : 0);
        if (printed.dieCut && left < right) {
            row[left] = kEdge;
            row[right - 1] = kEdge;
        }
    }
}

// The dots on the stock: the backing and labels where no dot is printed.
QImage stockImage(const QImage& dots, const PrintedPaper& printed, const Paper& paper, int top) {
    QImage image(dots.width(), dots.height(), QImage::Format_Indexed8);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    image.setColorTable(
        {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(222, 222, 222), qRgb(160, 160, 160)});
    int tallestLabel = 0;
    for (const PrintedLabel& label : printed.labels) {
        tallestLabel = std::max(tallestLabel, label.height);
    }
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = image.scanLine(y);
        paintStockRow(row, printed, paper, top + y, tallestLabel);
        const uchar* bits = dots.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if ((bits[x >> 3] >> (7 - (x & 7))) & 1) {
                row[x] = 1;
            }
        }
    }
    return image;
}

}  // namespace

QImage paintPaperPart(const PrintedPaper& printed, const Paper& paper, int top, int rows) {
    if (rows <= 0) {
        return {};
    }
    // A bit a dot: a thermal head prints a dot or none.
    QImage image(paper.width, rows, QImage::Format_Mono);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    image.fill(0);
    PartPainter part(image, paper, top);
    const int bottom = top + rows;
    for (auto bars = firstFrom(printed.bars, top - printed.tallestBars);
         bars != printed.bars.end() && bars->y < bottom; ++bars) {
        part.paintBars(*bars);
    }
    auto text = firstFrom(printed.texts, top - printed.tallestText);
    if (text != printed.texts.end() && text->y < bottom) {
        QPainter painter(&image);
        painter.setClipRect(paper.margin(), 0, paper.dotsPerLine, rows);
        for (; text != printed.texts.end() && text->y < bottom; ++text) {
            part.paintText(painter, *text);
        }
    }
    return printed.labels.empty() ? image : stockImage(image, printed, paper, top);
}

QImage paintPaper(const PrintedPaper& printed, const Paper& paper) {
    if (printed.length <= 0) {
        return {};
    }
    return paintPaperPart(printed, paper, 0, printed.length);
}

}  // namespace kalvor::preview
