#pragma once
// A drawing canvas over a bitmap, with integer pixel semantics that do not depend on how
// Qt rasterises lines: every pixel and line is set here, only text goes through QPainter.
//
// Coordinates are (column, row), (0, 0) top-left, in the bitmap's logical pixels. Anything outside
// the bitmap is clipped silently. Nothing is antialiased: each pixel ends up exactly the pen,
// brush or text colour.
//
// A bitmap whose device pixel ratio r is above 1 (a scaled screen's) is drawn at its own
// resolution, not enlarged: logical column c spans device columns Edge(c) to Edge(c + 1) - 1,
// Edge(c) = DeviceEdge(c, r); a pixel or line is a stroke round(r) device pixels wide (at least
// one), centred on its logical pixel, and runs along a line over whole logical pixels; text is
// rasterised at r. At r = 1 every pixel is the logical one.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/errors.h"

// A colour as 0x00BBGGRR: red in the lowest byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// Colour of lines and rectangle outlines; one pixel wide, solid, replacing what lies beneath.
struct TPen {
    TColor Color = clBlack;
};

// Colour of rectangle interiors and text backgrounds; solid.
struct TBrush {
    TColor Color = clWhite;
};

// No drawing context can be had for the bitmap (e.g. it has no pixels):
// "Canvas does not allow drawing".
class ECanvasError : public Exception {
  public:
    ECanvasError() : Exception("Canvas does not allow drawing") {}
};

// The pixel value of a colour in a Format_RGB32 image.
constexpr QRgb ToRgb(TColor color) {
    return 0xFF000000u | (color & 0xFFu) << 16 | (color & 0xFF00u) | (color >> 16 & 0xFFu);
}

// The first device column (or row) of logical column `logical` at `ratio`: round(logical * ratio),
// halves up. DeviceEdge(3, 1.5) = 5, DeviceEdge(500, 1.25) = 625.
inline long long DeviceEdge(long long logical, double ratio) {
    return static_cast<long long>(std::floor(static_cast<double>(logical) * ratio + 0.5));
}

class TCanvas {
  public:
    // Holds the surface open for drawing while it lives: the canvas's operations in its scope
    // share one access to the pixels and one painter for text instead of each opening its own,
    // which a picture of thousands of pixels feels. Scopes nest; the outermost opens and closes.
    // Meanwhile nothing but the canvas may copy or change the surface, and text keeps the font of
    // the scope's first text.
    class TDrawing {
      public:
        explicit TDrawing(TCanvas& canvas) : canvas_(canvas), opens_(!canvas.open_) {
            if (opens_) canvas_.Open();
        }
        ~TDrawing() {
            if (opens_) canvas_.Close();
        }
        TDrawing(const TDrawing&) = delete;
        TDrawing& operator=(const TDrawing&) = delete;

      private:
        TCanvas& canvas_;
        const bool opens_;
    };

    // One pixel, assignable: canvas.Pixels(3, 4) = clBlack; reads as clBlack afterwards.
    class TPixel {
      public:
        TPixel& operator=(TColor color) {
            canvas_.SetPixel(column_, row_, color);
            return *this;
        }
        // A pixel outside the bitmap reads as clBlack.
        operator TColor() const { return canvas_.Read(column_, row_); }

      private:
        friend class TCanvas;
        TPixel(TCanvas& canvas, int column, int row)
            : canvas_(canvas), column_(column), row_(row) {}
        TCanvas& canvas_;
        int column_;
        int row_;
    };

    // Draws on `surface`, a Format_RGB32 image that must outlive the canvas, at its device pixel
    // ratio; `changed` runs after every drawing operation (not after moving the pen or choosing a
    // colour).
    TCanvas(QImage& surface, std::function<void()> changed);

    TPen Pen;
    TBrush Brush;

    // The bitmap's width and height in logical pixels.
    QSize Size() const { return surface_.deviceIndependentSize().toSize(); }

    // Draws again what the canvas drew since the last operation that covered the whole bitmap,
    // onto the surface as it is now: the same picture, made anew at the surface's ratio. The pen,
    // the brush and the pen position stay; nothing is reported as changed.
    void Redraw();

    // Columns x1..x2-1, rows y1..y2-1: the outermost ones in the pen colour, the rest in the
    // brush colour. Rectangle(0, 0, 3, 3) makes a black ring around one white pixel at (1, 1).
    // An empty range (x2 <= x1 or y2 <= y1) draws nothing. The pen position stays.
    void Rectangle(int x1, int y1, int x2, int y2);

    TPixel Pixels(int column, int row) { return TPixel(*this, column, row); }

    void MoveTo(int x, int y);
    // The integer line (Bresenham) from the pen position up to, not including, (x, y); the pen
    // position becomes (x, y). From (0, 0), LineTo(3, 1) sets (0, 0), (1, 0), (2, 1).
    // Cost grows with the line's length, also for the part outside the bitmap.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPosition_; }

    // Writes `text` (UTF-8) on one line in the default UI font, black on a cell filled with the
    // brush colour; the cell's top-left is (x, y), its size the text's advance in the font by the
    // height of a line of it. The pen position becomes (x + that width, y). Throws ECanvasError
    // if no drawing context.
    void TextOut(int x, int y, const std::string& text);

  private:
    // The font text is written in, made from the application's font, and the widths of the
    // texts measured in it: measuring a text costs about as much as drawing it, and a picture
    // drawn again writes the same labels.
    // The glyphs are drawn in deviceFont, the font scaled by the surface's ratio, on the
    // surface's device pixels: a painter scaled by the ratio smooths them on some platforms.
    struct TTextFont {
        TTextFont(const QFont& application, double ratio);
        int Width(const QString& text);
        const QFont applicationFont;
        const double ratio;
        const QFont font;
        const QFontMetrics metrics;
        const QFont deviceFont;
        const int deviceAscent;
        QHash<QString, int> widths;
    };

    // An operation as it was asked for, with the colours it was drawn in, to be drawn again.
    struct TCommand {
        enum class Kind { Rectangle, Pixel, Line, Text } kind;
        int x1, y1, x2, y2;
        TColor pen, brush;
        std::string text;
    };

    // Every drawing operation runs in a scope, its own unless one is open. Open detaches the
    // surface from any copy and takes its pixels; the text painter begins on the first text.
    void Open();
    void Close();
    // Throws ECanvasError if the surface has no drawing context. Begun, it writes in textFont_,
    // made anew if the application's font has changed since the last scope that wrote.
    QPainter& TextPainter();
    void Record(TCommand command);
    void SetPixel(int column, int row, TColor color);
    // These draw on an open surface, in logical pixels but Fill, which sets device columns
    // x1..x2-1 of rows y1..y2-1, clipped.
    void DrawRectangle(int x1, int y1, int x2, int y2, QRgb pen, QRgb brush);
    void DrawPixel(int column, int row, QRgb rgb);
    void DrawLine(QPoint from, QPoint to, QRgb pen);
    // Returns the text's width.
    int DrawText(int x, int y, const std::string& text, QRgb brush);
    void Draw(const TCommand& command);
    void Fill(long long x1, long long y1, long long x2, long long y2, QRgb rgb);
    // The first device pixel of logical pixel `at`, and of its stroke.
    long long Edge(long long at) const;
    long long StrokeStart(long long at) const;
    TColor Read(int column, int row) const;

    QImage& surface_;
    std::function<void()> changed_;
    QPoint penPosition_{0, 0};
    bool open_ = false;
    // Format_RGB32: one QRgb per pixel, rows pixelsPerRow_ apart; the sizes in device pixels.
    QRgb* pixels_ = nullptr;
    qsizetype pixelsPerRow_ = 0;
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    int stroke_ = 1;
    std::vector<TCommand> commands_;
    std::optional<TTextFont> textFont_;
    // The surface's pixels at ratio 1, which the text painter draws on.
    QImage devicePixels_;
    std::optional<QPainter> textPainter_;
};
