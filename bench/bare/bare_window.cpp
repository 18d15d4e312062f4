// The floor for start-up time, peak memory and idle cost: a bare Qt program that shows the main
// window's widgets at their places, built by uic from the form description, each label sized to
// its text as ours size themselves, and runs until it is closed. Built with
// BARE_WINDOW_ICON_SIZES (bare_window_icon), it also hands over the application icon as ours
// does: made from the decoded images compiled in (":/icons/MAINICON/<N>", straight ARGB32, used
// in place), set once the window exists and before it is shown.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QWidget>

#ifdef BARE_WINDOW_ICON_SIZES
#include <QImage>
#include <QPixmap>
#include <QResource>
#endif

#include "ui_TFORM1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
#ifdef BARE_WINDOW_ICON_SIZES
    QIcon icon;
    for (int size : {BARE_WINDOW_ICON_SIZES}) {
        const QResource decoded(QStringLiteral(":/icons/MAINICON/%1").arg(size));
        icon.addPixmap(
            QPixmap::fromImage(QImage(decoded.data(), size, size, size * 4, QImage::Format_ARGB32),
                               Qt::NoFormatConversion));
    }
#endif
    QWidget window;
    Ui::TForm1 form;
    form.setupUi(&window);
    for (QLabel* label : window.findChildren<QLabel*>()) label->adjustSize();
    // Placed as the form places itself: its client area, not its frame.
    window.setGeometry(QRect(
        QPoint(window.property("Left").toInt(), window.property("Top").toInt()), window.size()));
#ifdef BARE_WINDOW_ICON_SIZES
    window.winId();
    QApplication::setWindowIcon(icon);
#endif
    window.show();
    return application.exec();
}
