#include "tests/support/gui_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <utility>

void TypeText(QWidget* widget, const QString& text) {
    for (QChar character : text) {
        if (character.unicode() < 128) {
            QTest::keyClick(widget, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character),
                                Qt::NoModifier);
        }
    }
}

BoxAction PressKey(Qt::Key key) {
    return [key](QMessageBox& box) {
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
    };
}

BoxAction ClickButton(const QString& caption) {
    return [caption](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        qWarning("the box has no button \"%s\"", qPrintable(caption));
    };
}

BoxAction CloseBox() {
    return [](QMessageBox& box) { box.close(); };
}

BoxWatcher::BoxWatcher(BoxAction act, Boxes boxes) : act_(std::move(act)), boxes_(boxes) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(2);
}

void BoxWatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || QApplication::activeWindow() != box || box == acted_on_) return;
    if (boxes_ == FirstOnly) poll_.stop();
    acted_on_ = box;
    QObject::connect(box, &QDialog::finished, &poll_, [this] { acted_on_ = nullptr; });
    Seen = true;
    Text = box->text();
    Title = box->windowTitle();
    Icon = box->icon();
    Buttons.clear();
    for (QAbstractButton* button : box->buttons()) Buttons << button->text();
    DefaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    Texts << Text;
    act_(*box);
}
