#include "toolkit/image.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <utility>

#include "toolkit/web_page.h"

namespace {

// A plain widget is presented to assistive tools as an anonymous pane; a picture is an image.
QAccessibleInterface* ImageAccessible(const QString&, QObject* object) {
    auto* image = qobject_cast<TImage*>(object);
    if (image == nullptr) return nullptr;
    return new QAccessibleWidget(image, QAccessible::Graphic);
}

// White, logical width x height at `ratio`.
QImage BlankSurface(int width, int height, qreal ratio) {
    // Up to the canvas's edge of the last logical pixel, so that its strokes fill the surface.
    QImage image(static_cast<int>(DeviceEdge(width, ratio)),
                 static_cast<int>(DeviceEdge(height, ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TBitmap::TBitmap(int width, int height, qreal ratio, std::function<void()> changed)
    : image_(BlankSurface(width, height, ratio)), canvas_(image_, std::move(changed)) {}

void TBitmap::SetDevicePixelRatio(qreal ratio) {
    const QSize size = canvas_.Size();
    image_ = BlankSurface(size.width(), size.height(), ratio);
    canvas_.Redraw();
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(ImageAccessible), true);
    Q_UNUSED(factoryInstalled);
}

void TImage::SetDescription(const std::string& description) {
    setAccessibleDescription(QString::fromStdString(description));
}

TCanvas& TImage::Canvas() {
    if (!bitmap_) {
        bitmap_ = std::make_unique<TBitmap>(width(), height(), devicePixelRatioF(),
                                            [this] { Changed(); });
    }
    return bitmap_->Canvas();
}

void TImage::Changed() {
    // One pending repaint covers any number of changes; update() costs far more than a pixel.
    if (repaintPending_) return;
    repaintPending_ = true;
    update();
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    repaintPending_ = false;
    if (!bitmap_) return;
    if (bitmap_->Image().devicePixelRatio() != devicePixelRatioF())
        bitmap_->SetDevicePixelRatio(devicePixelRatioF());
    const QImage& image = bitmap_->Image();
    QPainter painter(this);
    // At the bitmap's own ratio Qt copies its pixels; never smooth them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), image);
}

// The press that opens the menu is the image's: left to the window beneath, in a browser it
// closes the menu the moment it opens.
void TImage::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton && !copyMenuCaption_.isEmpty()) event->accept();
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
    if (!bitmap_ || copyMenuCaption_.isEmpty() || !ClipboardTakesPictures()) {
        QWidget::contextMenuEvent(event);
        return;
    }
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(copyMenuCaption_, this,
                    [this] { QGuiApplication::clipboard()->setImage(bitmap_->Image()); });
    ShowMenu(std::move(menu), event->globalPos());
}
