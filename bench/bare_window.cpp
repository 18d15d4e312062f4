// The floor for start-up time and peak memory: a bare Qt program that shows a window with the
// main window's eleven widgets at their places, built in code, and runs until it is closed.
// Built with BARE_WINDOW_ICON_SIZES (bare_window_icon), it first sets the application icon the
// usual way, from the PNG of each size in its resources.

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

template <typename Widget, typename... Text>
void Place(QWidget& window, int left, int top, int width, int height, Text... text) {
    auto* widget = new Widget(text..., &window);
    widget->setGeometry(left, top, width, height);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
#ifdef BARE_WINDOW_ICON_SIZES
    QIcon icon;
    for (int size : {BARE_WINDOW_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icons/mainicon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
#endif
    QWidget window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setGeometry(213, 134, 726, 543);
    Place<QWidget>(window, 23, 17, 500, 400);
    Place<QPushButton>(window, 192, 440, 211, 53, QStringLiteral("график"));
    Place<QLabel>(window, 539, 27, 23, 16, QStringLiteral("A=  "));
    Place<QLabel>(window, 543, 63, 19, 16, QStringLiteral("B= "));
    Place<QLabel>(window, 543, 94, 21, 16, QStringLiteral("E=  "));
    Place<QLabel>(window, 545, 121, 22, 16, QStringLiteral("X=  "));
    Place<QLineEdit>(window, 577, 25, 62, 23);
    Place<QLineEdit>(window, 577, 58, 63, 23);
    Place<QLineEdit>(window, 577, 91, 62, 23);
    Place<QLabel>(window, 576, 120, 35, 16, QStringLiteral("Label5"));
    Place<QPushButton>(window, 551, 164, 152, 38, QStringLiteral("Числовой метод"));
    window.show();
    return application.exec();
}
