#include "toolkit/image.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <utility>

#include "toolkit/web_page.h"

namespace {

// A plain widget is presented to assistive tools as an anonymous pane; a picture is an image.
QAccessibleInterface* ImageAccessible(const QString&, QObject* object) {
    auto* image = qobject_cast<TImage*>(object);
    if (image == nullptr) return nullptr;
    return new QAccessibleWidget(image, QAccessible::Graphic);
}

}  // namespace

TBitmap::TBitmap(int width, int height, std::function<void()> changed)
    : image_(width, height, QImage::Format_RGB32), canvas_(image_, std::move(changed)) {
    image_.fill(Qt::white);
}

TImage::TImage(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(ImageAccessible), true);
    Q_UNUSED(factoryInstalled);
}

void TImage::SetDescription(const std::string& description) {
    setAccessibleDescription(QString::fromStdString(description));
}

TCanvas& TImage::Canvas() {
    if (!bitmap_) bitmap_ = std::make_unique<TBitmap>(width(), height(), [this] { Changed(); });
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
    const QImage& image = bitmap_->Image();
    QPainter painter(this);
    // On a scaled display each bitmap pixel must stay a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), image.size()), image);
}

void TImage::contextMenuEvent(QContextMenuEvent* event) {
    if (!bitmap_ || copyMenuCaption_.isEmpty() || !ClipboardTakesPictures()) {
        QWidget::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    menu.addAction(copyMenuCaption_, this,
                   [this] { QGuiApplication::clipboard()->setImage(bitmap_->Image()); });
    menu.exec(event->globalPos());
}
