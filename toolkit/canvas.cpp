#include "toolkit/canvas.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "runtime/contract.h"

namespace {

TColor FromRgb(QRgb rgb) {
    return static_cast<TColor>(qRed(rgb)) | static_cast<TColor>(qGreen(rgb)) << 8 |
           static_cast<TColor>(qBlue(rgb)) << 16;
}

// The platform's default UI font, with glyphs drawn as whole pixels.
QFont TextFontOf(const QFont& applicationFont) {
    QFont font = applicationFont;
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] void ClearUpperVectorHalves() {
    _mm256_zeroupper();
}
#endif

// Qt's text drawing can leave the upper halves of the AVX registers in use; until they are
// cleared, every SSE instruction after it waits on them, the C library's cosine in the next
// picture's 6001 samples among them (a quarter of a plot's time).
void ClearVectorState() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) ClearUpperVectorHalves();
#endif
}

// A canvas that writes ever new texts, a counter say, measures afresh after this many.
constexpr qsizetype kKeptWidths = 1000;

}  // namespace

TCanvas::TCanvas(QImage& surface, std::function<void()> changed)
    : surface_(surface), changed_(std::move(changed)) {
    // A null image has no format; drawing on it raises ECanvasError instead.
    Expects(surface.isNull() || surface.format() == QImage::Format_RGB32, "a Format_RGB32 surface");
}

TCanvas::TTextFont::TTextFont(const QFont& application)
    : applicationFont(application), font(TextFontOf(application)), metrics(font) {}

int TCanvas::TTextFont::Width(const QString& text) {
    const auto known = widths.constFind(text);
    if (known != widths.cend()) return *known;
    if (widths.size() >= kKeptWidths) widths.clear();
    const int width = metrics.horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

void TCanvas::Open() {
    // bits() detaches a shared image first, once for the whole scope.
    pixels_ = reinterpret_cast<QRgb*>(surface_.bits());
    pixelsPerRow_ = surface_.bytesPerLine() / qsizetype{sizeof(QRgb)};
    width_ = surface_.width();
    height_ = surface_.height();
    open_ = true;
}

void TCanvas::Close() {
    const bool wrote = textPainter_.has_value();
    textPainter_.reset();
    if (wrote) ClearVectorState();
    open_ = false;
}

QPainter& TCanvas::TextPainter() {
    if (textPainter_) return *textPainter_;
    QPainter& painter = textPainter_.emplace();
    if (!painter.begin(&surface_)) {
        textPainter_.reset();
        throw ECanvasError();
    }
    const QFont applicationFont = QGuiApplication::font();
    if (!textFont_ || textFont_->applicationFont != applicationFont) {
        textFont_.emplace(applicationFont);
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    painter.setFont(textFont_->font);
    painter.setPen(QColor(ToRgb(clBlack)));
    return painter;
}

TColor TCanvas::Read(int column, int row) const {
    return surface_.valid(column, row) ? FromRgb(surface_.pixel(column, row)) : clBlack;
}

void TCanvas::Fill(int x1, int y1, int x2, int y2, QRgb rgb) {
    const int left = std::max(x1, 0);
    const int right = std::min(x2, width_);
    if (left >= right) return;
    for (int row = std::max(y1, 0); row < std::min(y2, height_); ++row) {
        QRgb* const pixels = pixels_ + row * pixelsPerRow_;
        std::fill(pixels + left, pixels + right, rgb);
    }
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 < x2 && y1 < y2) {
        const TDrawing drawing(*this);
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
    const TDrawing drawing(*this);
    // 64-bit steps: the differences of two ints may not fit in an int.
    long long column = penPosition_.x();
    long long row = penPosition_.y();
    const long long dx = std::llabs(x - column);
    const long long dy = -std::llabs(y - row);
    const int stepX = column < x ? 1 : -1;
    const int stepY = row < y ? 1 : -1;
    const QRgb pen = ToRgb(Pen.Color);
    long long error = dx + dy;
    while (column != x || row != y) {
        Plot(static_cast<int>(column), static_cast<int>(row), pen);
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

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const TDrawing drawing(*this);
    QPainter& painter = TextPainter();
    const QString line = QString::fromStdString(text);
    const int width = textFont_->Width(line);
    const QFontMetrics& metrics = textFont_->metrics;
    Fill(x, y, x + width, y + metrics.height(), ToRgb(Brush.Color));
    painter.drawText(x, y + metrics.ascent(), line);
    penPosition_ = QPoint(x + width, y);
    changed_();
}
