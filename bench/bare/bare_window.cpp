// The floor for start-up time, peak memory and idle cost: a bare Qt program that shows the main
// window's widgets at their places, built by uic from the form description, and runs until it is
// closed. Built with BARE_WINDOW_ICON_SIZES (bare_window_icon), it first sets the application
// icon the usual way, from the PNG of each size in its resources.

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include "ui_bare_form.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
#ifdef BARE_WINDOW_ICON_SIZES
    QIcon icon;
    for (int size : {BARE_WINDOW_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icons/mainicon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
#endif
    QWidget window;
    Ui::TForm1 form;
    form.setupUi(&window);
    // Placed as the form places itself: its client area, not its frame.
    window.setGeometry(QRect(QPoint(BARE_WINDOW_LEFT, BARE_WINDOW_TOP), window.size()));
    window.show();
    return application.exec();
}
