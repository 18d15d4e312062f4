#include "toolkit/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

QRgb ToRgb(TColor color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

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

TCanvas::TPixel::TPixel(TCanvas& canvas, int column, int row)
    : canvas_(canvas), column_(column), row_(row) {}

TCanvas::TPixel& TCanvas::TPixel::operator=(TColor color) {
    canvas_.Plot(column_, row_, color);
    canvas_.changed_();
    return *this;
}

TCanvas::TPixel::operator TColor() const {
    return canvas_.Read(column_, row_);
}

TCanvas::TCanvas(QImage& surface, std::function<void()> changed)
    : surface_(surface), changed_(std::move(changed)) {}

void TCanvas::Plot(int column, int row, TColor color) {
    // QImage::setPixel would warn on every pixel outside.
    if (surface_.valid(column, row)) surface_.setPixel(column, row, ToRgb(color));
}

TColor TCanvas::Read(int column, int row) const {
    return surface_.valid(column, row) ? FromRgb(surface_.pixel(column, row)) : clBlack;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, surface_.width());
    const int bottom = std::min(y2, surface_.height());
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            const bool outline = column == x1 || column == x2 - 1 || row == y1 || row == y2 - 1;
            Plot(column, row, outline ? Pen.Color : Brush.Color);
        }
    }
    changed_();
}

TCanvas::TPixel TCanvas::Pixels(int column, int row) {
    return TPixel(*this, column, row);
}

void TCanvas::MoveTo(int x, int y) {
    pen_pos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    // 64-bit steps: the differences of two ints may not fit in an int.
    long long column = pen_pos_.x();
    long long row = pen_pos_.y();
    const long long dx = std::llabs(x - column);
    const long long dy = -std::llabs(y - row);
    const int step_x = column < x ? 1 : -1;
    const int step_y = row < y ? 1 : -1;
    long long error = dx + dy;
    while (column != x || row != y) {
        Plot(static_cast<int>(column), static_cast<int>(row), Pen.Color);
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            column += step_x;
        }
        if (twice <= dx) {
            error += dx;
            row += step_y;
        }
    }
    pen_pos_ = QPoint(x, y);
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
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    painter.fillRect(x, y, width, metrics.height(), QColor(ToRgb(Brush.Color)));
    painter.setFont(font);
    painter.setPen(QColor(ToRgb(clBlack)));
    painter.drawText(x, y + metrics.ascent(), line);
    painter.end();
    pen_pos_ = QPoint(x + width, y);
    changed_();
}
