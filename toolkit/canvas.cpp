#include "toolkit/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "runtime/contract.h"

namespace {

TColor FromRgb(QRgb rgb) {
    return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
           static_cast<TColor>(qBlue(rgb)) << 16;
}

// The platform's default UI font, with glyphs drawn as whole pixels.
QFont TextFont() {
    QFont font = QGuiApplication::font();
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

TCanvas::TCanvas(QImage& surface, std::function<void()> changed)
    : surface_(surface), changed_(std::move(changed)) {
    // A null image has no format; drawing on it raises ECanvasError instead.
    Expects(surface.isNull() || surface.format() == QImage::Format_RGB32, "a Format_RGB32 surface");
}

TColor TCanvas::Read(int column, int row) const {
    return surface_.valid(column, row) ? FromRgb(surface_.pixel(column, row)) : clBlack;
}

void TCanvas::Fill(int x1, int y1, int x2, int y2, QRgb rgb) {
    const int left = std::max(x1, 0);
    const int right = std::min(x2, surface_.width());
    if (left >= right) return;
    for (int row = std::max(y1, 0); row < std::min(y2, surface_.height()); ++row) {
        QRgb* const pixels = Row(row);
        std::fill(pixels + left, pixels + right, rgb);
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 < x2 && y1 < y2) {
        const QRgb pen = ToRgb(Pen.Color);
        Fill(x1, y1, x2, y2, ToRgb(Brush.Color));
        Fill(x1, y1, x2, y1 + 1, pen);
        Fill(x1, y2 - 1, x2, y2, pen);
        Fill(x1, y1, x1 + 1, y2, pen);
        Fill(x2 - 1, y1, x2, y2, pen);
    }
    changed_();
}

void TCanvas::MoveTo(int x, int y) {
    penPosition_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    // 64-bit steps: the differences of two ints may not fit in an int.
    long long column = penPosition_.x();
    long long row = penPosition_.y();
    const long long dx = std::llabs(x - column);
    const long long dy = -std::llabs(y - row);
    const int stepX = column < x ? 1 : -1;
    const int stepY = row < y ? 1 : -1;
    long long error = dx + dy;
    while (column != x || row != y) {
        Plot(static_cast<int>(column), static_cast<int>(row), Pen.Color);
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            column += stepX;
        }
        if (twice <= dx) {
            error += dx;
            row += stepY;
        }
    }
    penPosition_ = QPoint(x, y);
    changed_();
}

QSize TCanvas::TextExtent(const std::string& text) const {
    const QFontMetrics metrics(TextFont());
    return QSize(metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height());
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    QPainter painter;
    if (!painter.begin(&surface_)) throw ECanvasError();
    const QFont font = TextFont();
    const QFontMetrics metrics(font);
    const QString line = QString::fromStdString(text);
    const int width = metrics.horizontalAdvance(line);
    Fill(x, y, x + width, y + metrics.height(), ToRgb(Brush.Color));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor(ToRgb(clBlack)));
    painter.drawText(x, y + metrics.ascent(), line);
    painter.end();
    penPosition_ = QPoint(x + width, y);
    changed_();
}
