#include "toolkit/canvas.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include "runtime/contract.h"

namespace {

// Swaps red and blue and drops the alpha byte: 0xFFFF8000 becomes 0x000080FF.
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

[[gnu::target("xsave")]] unsigned long long EnabledRegisterState() {
    return _xgetbv(0);
}

// The processor has AVX and the system saves its registers (XCR0's SSE and AVX state). Asked
// here, when first needed: __builtin_cpu_supports brings in a constructor that asks the
// processor for all its features at every start, each question a trip to the hypervisor in a
// virtual machine.
bool HasAvx() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
    if ((ecx & bit_AVX) == 0 || (ecx & bit_OSXSAVE) == 0) return false;
    return (EnabledRegisterState() & 6) == 6;
}
#endif

// Qt's text drawing can leave the upper halves of the AVX registers in use; until they are
// cleared, every SSE instruction after it waits on them, the C library's cosine in the next
// picture's 6001 samples among them (a quarter of a plot's time).
void ClearVectorState() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx = HasAvx();
    if (avx) ClearUpperVectorHalves();
#endif
}

QFont Scaled(QFont font, double ratio) {
#ifdef Q_OS_WIN
    // Scaled, Qt draws text on Windows through DirectWrite, which smooths it whatever the style
    // asks; fully hinted it stays with GDI, which draws whole pixels as at 1.
    font.setHintingPreference(QFont::PreferFullHinting);
#endif
    if (font.pixelSize() > 0) {
        font.setPixelSize(static_cast<int>(std::floor(font.pixelSize() * ratio + 0.5)));
    } else {
        font.setPointSizeF(font.pointSizeF() * ratio);
    }
    return font;
}

// A canvas that writes ever new texts, a counter say, measures afresh after this many.
constexpr qsizetype kKeptWidths = 1000;

}  // namespace

TCanvas::TCanvas(QImage& surface, std::function<void()> changed)
    : surface_(surface), changed_(std::move(changed)) {
    // A null image has no format; drawing on it raises ECanvasError instead.
    Expects(surface.isNull() || surface.format() == QImage::Format_RGB32, "a Format_RGB32 surface");
}

TCanvas::TTextFont::TTextFont(const QFont& application, double surfaceRatio)
    : applicationFont(application),
      ratio(surfaceRatio),
      font(TextFontOf(application)),
      metrics(font),
      deviceFont(surfaceRatio == 1 ? font : Scaled(font, surfaceRatio)),
      deviceAscent(QFontMetrics(deviceFont).ascent()) {}

int TCanvas::TTextFont::Width(const QString& text) {
    const auto known = widths.constFind(text);
    if (known != widths.cend()) return *known;
    // Emptying the whole table before the insert keeps it at 1000 entries or fewer without
    // tracking which are old.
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
    ratio_ = surface_.devicePixelRatio();
    stroke_ = std::max(1, static_cast<int>(std::floor(ratio_ + 0.5)));
    open_ = true;
}

void TCanvas::Close() {
    const bool wrote = textPainter_.has_value();
    textPainter_.reset();
    if (wrote) ClearVectorState();
    devicePixels_ = QImage();
    open_ = false;
}

QPainter& TCanvas::TextPainter() {
    if (textPainter_) return *textPainter_;
    QPainter& painter = textPainter_.emplace();
    // A view of the open surface's pixels, without its ratio, which a painter would scale by.
    devicePixels_ = surface_.isNull() ? QImage()
                                      : QImage(reinterpret_cast<uchar*>(pixels_), width_, height_,
                                               surface_.bytesPerLine(), QImage::Format_RGB32);
    if (!painter.begin(&devicePixels_)) {
        textPainter_.reset();
        throw ECanvasError();
    }
    const QFont applicationFont = QGuiApplication::font();
    if (!textFont_ || textFont_->applicationFont != applicationFont || textFont_->ratio != ratio_) {
        textFont_.emplace(applicationFont, ratio_);
    }
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, false);
    painter.setFont(textFont_->deviceFont);
    painter.setPen(QColor(ToRgb(clBlack)));
    return painter;
}

void TCanvas::Record(TCommand command) {
    const QSize size = Size();
    if (command.kind == TCommand::Kind::Rectangle && command.x1 <= 0 && command.y1 <= 0 &&
        command.x2 >= size.width() && command.y2 >= size.height()) {
        commands_.clear();  // all it covers is gone from the picture
    }
    commands_.push_back(std::move(command));
}

void TCanvas::Redraw() {
    const TDrawing drawing(*this);
    for (const TCommand& command : commands_) Draw(command);
}

void TCanvas::Draw(const TCommand& command) {
    switch (command.kind) {
        case TCommand::Kind::Rectangle:
            DrawRectangle(command.x1, command.y1, command.x2, command.y2, ToRgb(command.pen),
                          ToRgb(command.brush));
            break;
        case TCommand::Kind::Pixel:
            DrawPixel(command.x1, command.y1, ToRgb(command.pen));
            break;
        case TCommand::Kind::Line:
            DrawLine(QPoint(command.x1, command.y1), QPoint(command.x2, command.y2),
                     ToRgb(command.pen));
            break;
        case TCommand::Kind::Text:
            DrawText(command.x1, command.y1, command.text, ToRgb(command.brush));
            break;
    }
}

long long TCanvas::Edge(long long at) const {
    return DeviceEdge(at, ratio_);
}

long long TCanvas::StrokeStart(long long at) const {
    return static_cast<long long>(
        std::floor((static_cast<double>(at) + 0.5) * ratio_ - stroke_ / 2.0 + 0.5));
}

TColor TCanvas::Read(int column, int row) const {
    const QSize size = Size();
    if (column < 0 || column >= size.width() || row < 0 || row >= size.height()) return clBlack;
    // The device pixel at the logical pixel's centre, which its own stroke covers.
    const double ratio = surface_.devicePixelRatio();
    const QPoint centre(static_cast<int>((column + 0.5) * ratio),
                        static_cast<int>((row + 0.5) * ratio));
    return surface_.valid(centre) ? FromRgb(surface_.pixel(centre)) : clBlack;
}

void TCanvas::Fill(long long x1, long long y1, long long x2, long long y2, QRgb rgb) {
    const long long left = std::max(x1, 0LL);
    const long long right = std::min(x2, static_cast<long long>(width_));
    if (left >= right) return;
    const long long bottom = std::min(y2, static_cast<long long>(height_));
    for (long long row = std::max(y1, 0LL); row < bottom; ++row) {
        QRgb* const pixels = pixels_ + row * pixelsPerRow_;
        std::fill(pixels + left, pixels + right, rgb);
    }
}

void TCanvas::DrawRectangle(int x1, int y1, int x2, int y2, QRgb pen, QRgb brush) {
    // The outline lies inside the rectangle's edges, however the ratio rounds them.
    const long long left = Edge(x1), top = Edge(y1), right = Edge(x2), bottom = Edge(y2);
    Fill(left, top, right, bottom, brush);
    Fill(left, top, right, top + stroke_, pen);
    Fill(left, bottom - stroke_, right, bottom, pen);
    Fill(left, top, left + stroke_, bottom, pen);
    Fill(right - stroke_, top, right, bottom, pen);
}

void TCanvas::DrawPixel(int column, int row, QRgb rgb) {
    if (stroke_ == 1 && ratio_ == 1) {
        if (column >= 0 && column < width_ && row >= 0 && row < height_)
            pixels_[row * pixelsPerRow_ + column] = rgb;
        return;
    }
    const long long left = StrokeStart(column), top = StrokeStart(row);
    Fill(left, top, left + stroke_, top + stroke_, rgb);
}

void TCanvas::DrawLine(QPoint from, QPoint to, QRgb pen) {
    // 64-bit steps: the differences of two ints may not fit in an int.
    long long column = from.x();
    long long row = from.y();
    const long long x = to.x();
    const long long y = to.y();
    const long long dx = std::llabs(x - column);
    const long long dy = -std::llabs(y - row);
    const int stepX = column < x ? 1 : -1;
    const int stepY = row < y ? 1 : -1;
    // Along its main direction a line covers whole logical pixels, so that it has no gaps
    // where the ratio's rounding leaves a pixel wider than the stroke.
    const bool alongColumns = dx >= -dy;
    long long error = dx + dy;
    while (column != x || row != y) {
        if (alongColumns) {
            const long long top = StrokeStart(row);
            Fill(Edge(column), top, Edge(column + 1), top + stroke_, pen);
        } else {
            const long long left = StrokeStart(column);
            Fill(left, Edge(row), left + stroke_, Edge(row + 1), pen);
        }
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
}

int TCanvas::DrawText(int x, int y, const std::string& text, QRgb brush) {
    QPainter& painter = TextPainter();
    const QString line = QString::fromStdString(text);
    const int width = textFont_->Width(line);
    const QFontMetrics& metrics = textFont_->metrics;
    Fill(Edge(x), Edge(y), Edge(static_cast<long long>(x) + width),
         Edge(static_cast<long long>(y) + metrics.height()), brush);
    painter.drawText(static_cast<int>(Edge(x)), static_cast<int>(Edge(y)) + textFont_->deviceAscent,
                     line);
    return width;
}

void TCanvas::SetPixel(int column, int row, TColor color) {
    const TDrawing drawing(*this);
    DrawPixel(column, row, ToRgb(color));
    Record({TCommand::Kind::Pixel, column, row, 0, 0, color, Brush.Color, {}});
    changed_();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x1 < x2 && y1 < y2) {
        const TDrawing drawing(*this);
        DrawRectangle(x1, y1, x2, y2, ToRgb(Pen.Color), ToRgb(Brush.Color));
        Record({TCommand::Kind::Rectangle, x1, y1, x2, y2, Pen.Color, Brush.Color, {}});
    }
    changed_();
}

void TCanvas::MoveTo(int x, int y) {
    penPosition_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const TDrawing drawing(*this);
    DrawLine(penPosition_, QPoint(x, y), ToRgb(Pen.Color));
    Record({TCommand::Kind::Line,
            penPosition_.x(),
            penPosition_.y(),
            x,
            y,
            Pen.Color,
            Brush.Color,
            {}});
    penPosition_ = QPoint(x, y);
    changed_();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const TDrawing drawing(*this);
    const int width = DrawText(x, y, text, ToRgb(Brush.Color));
    Record({TCommand::Kind::Text, x, y, 0, 0, Pen.Color, Brush.Color, text});
    penPosition_ = QPoint(x + width, y);
    changed_();
}
