#include "escpos_picture.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "printing/check/label_layout.h"
#include "printing/escpos.h"
#include "printing/raster/label_picture.h"

namespace kalvor {

namespace {

// Epson's reference takes up to 2303 rows in one GS v 0 on its receipt
// printers (yH up to 8), others fewer. Many low-cost printers hold a whole
// command in a receive buffer of 4 KB before they print it, and some read
// yL alone: a band of at most 4 KB and at most 255 rows prints on all of
// them. 56 rows on 80 mm paper (72 bytes a row), 85 on 58 mm (48 bytes).
constexpr int kBandBytes = 4096;
constexpr int kBandRows = 255;

void appendSize(std::string& bytes, int number) {
    bytes += static_cast<char>(number & 0xFF);
    bytes += static_cast<char>((number >> 8) & 0xFF);
}

std::string labelBytes(const LabelRun& run, std::string_view code, const PrinterProfile& profile) {
    const check::LabelLayout layout = check::pictureLayout(run, code, profile);
    std::string bytes;
    appendRasterBands(raster::labelPicture(layout, profile.dpi),
                      [&bytes](std::string_view part) { bytes += part; });
    const int spacing = run.spacing.value();
    if (profile.feedToNextLabel && profile.stock.isLabels()) {
        bytes += escpos::kNextLabel;
        return bytes;
    }
    for (int i = 0; i < spacing; ++i) {
        bytes += escpos::kLineEnd;
    }
    return bytes;
}

// The rows of a GS v 0 band for a picture `bytesPerRow` bytes wide.
int rasterBandRows(int bytesPerRow) {
    return std::clamp(kBandBytes / std::max(bytesPerRow, 1), 1, kBandRows);
}

}  // namespace

void appendRasterBands(const raster::Raster& picture, const ByteSink& sink) {
    const int bytesPerRow = picture.bytesPerRow();
    if (bytesPerRow == 0) {
        return;
    }
    const int band = rasterBandRows(bytesPerRow);
    const auto* bits = reinterpret_cast<const char*>(picture.bits.data());
    for (int top = 0; top < picture.height; top += band) {
        const int rows = std::min(band, picture.height - top);
        std::string header(escpos::kRaster);
        appendSize(header, bytesPerRow);
        appendSize(header, rows);
        sink(header);
        sink(std::string_view(bits + static_cast<std::size_t>(top) * bytesPerRow,
                              static_cast<std::size_t>(rows) * bytesPerRow));
    }
}

namespace {

// Each label's bytes in turn, a label of the code before it repeated.
template <typename Label>
void forEachLabel(const LabelRun& run, const PrinterProfile& profile, Label label) {
    const int count = run.count.value();
    std::string drawnCode;
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        const std::string code = run.labelCode(static_cast<unsigned>(i));
        if (i == 0 || code != drawnCode) {
            bytes = labelBytes(run, code, profile);
            drawnCode = code;
        }
        label(bytes, count - i);
    }
}

}  // namespace

void appendEscPosPictures(const LabelRun& run, const PrinterProfile& profile,
                          const ByteSink& sink) {
    forEachLabel(run, profile, [&sink](const std::string& bytes, int) { sink(bytes); });
}

std::string escposPictures(const LabelRun& run, const PrinterProfile& profile) {
    std::string job;
    forEachLabel(run, profile, [&job](const std::string& bytes, int left) {
        if (job.empty()) {
            job.reserve(bytes.size() * static_cast<std::size_t>(left));
        }
        job += bytes;
    });
    return job;
}

}  // namespace kalvor
