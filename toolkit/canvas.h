#pragma once
// A drawing canvas over a bitmap, with integer pixel semantics that do not depend on how
// Qt rasterises lines: every pixel and line is set here, only text goes through QPainter.
//
// Coordinates are (column, row), (0, 0) top-left. Anything outside the bitmap is clipped
// silently. Nothing is antialiased: each pixel ends up exactly the pen, brush or text colour.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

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
            const TDrawing drawing(canvas_);
            canvas_.Plot(column_, row_, ToRgb(color));
            canvas_.changed_();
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

    // Draws on `surface`, a Format_RGB32 image that must outlive the canvas; `changed` runs after
    // every drawing operation (not after moving the pen or choosing a colour).
    TCanvas(QImage& surface, std::function<void()> changed);

    TPen Pen;
    TBrush Brush;

    // The bitmap's width and height in pixels.
    QSize Size() const { return surface_.size(); }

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
    struct TTextFont {
        explicit TTextFont(const QFont& application);
        int Width(const QString& text);
        const QFont applicationFont;
        const QFont font;
        const QFontMetrics metrics;
        QHash<QString, int> widths;
    };

    // Every drawing operation runs in a scope, its own unless one is open. Open detaches the
    // surface from any copy and takes its pixels; the text painter begins on the first text.
    void Open();
    void Close();
    // Throws ECanvasError if the surface has no drawing context. Begun, it writes in textFont_,
    // made anew if the application's font has changed since the last scope that wrote.
    QPainter& TextPainter();
    // These two draw on an open surface. Fill sets columns x1..x2-1 of rows y1..y2-1, clipped.
    void Fill(int x1, int y1, int x2, int y2, QRgb rgb);
    void Plot(int column, int row, QRgb rgb) {
        if (column >= 0 && column < width_ && row >= 0 && row < height_)
            pixels_[row * pixelsPerRow_ + column] = rgb;
    }
    TColor Read(int column, int row) const;

    QImage& surface_;
    std::function<void()> changed_;
    QPoint penPosition_{0, 0};
    bool open_ = false;
    // Format_RGB32: one QRgb per pixel, rows pixelsPerRow_ apart.
    QRgb* pixels_ = nullptr;
    qsizetype pixelsPerRow_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::optional<TTextFont> textFont_;
    std::optional<QPainter> textPainter_;
};
