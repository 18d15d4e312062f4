#pragma once
// The picture control and the bitmap behind it: drawing goes to the bitmap through its canvas,
// and the control shows the bitmap.

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

#include "toolkit/canvas.h"

// A picture held in memory, drawn on through its canvas, width x height logical pixels at a
// device pixel ratio. A new bitmap is white.
class TBitmap {
  public:
    // `changed` runs after every drawing operation on the canvas.
    TBitmap(int width, int height, qreal ratio, std::function<void()> changed);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // At `ratio` from now on: the pixels made anew and what was drawn drawn again at it.
    void SetDevicePixelRatio(qreal ratio);

    const QImage& Image() const { return image_; }
    TCanvas& Canvas() { return canvas_; }

  private:
    QImage image_;
    TCanvas canvas_;
};

// A picture control, an image to assistive tools. Until its Canvas is first asked for it has no
// bitmap and paints nothing of its own, so what lies beneath shows. The first Canvas() creates a
// bitmap of the control's size at that moment, at its screen's device pixel ratio, kept for the
// control's life; drawing on it only schedules a repaint, which copies the bitmap device pixel
// for device pixel to the control's top-left corner. Shown at another ratio (the window moved to
// another screen, the screen's scale changed), the bitmap is drawn anew at it before it is copied.
// With CopyMenuCaption set, a right click offers one item of that caption once there is a bitmap
// and where the clipboard takes a picture (ClipboardTakesPictures): it puts the bitmap there, its
// pixels as they are (PNG among the formats offered, where the platform has named ones).
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CopyMenuCaption MEMBER copyMenuCaption_)
  public:
    explicit TImage(QWidget* parent = nullptr);

    TCanvas& Canvas();
    // What assistive tools are told the picture shows, in place of what they were told before.
    void SetDescription(const std::string& description);
    // Null until the first Canvas().
    const TBitmap* Picture() const { return bitmap_.get(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void Changed();

    std::unique_ptr<TBitmap> bitmap_;
    bool repaintPending_ = false;
    QString copyMenuCaption_;
};
