/*
 * Sends key and mouse events to widgets and answers message boxes and popup menus while their own
 * nested loops run. The watchers rely on timers, which keep firing inside those loops, so a
 * watcher has to exist before the click that opens the box or menu. Each poll returns at once
 * until its target is up, then records what is shown before acting, since the action may close it.
 */
#include "tests/support/gui_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>

namespace {

// The box's buttons as its widget tree holds them.
QList<QPushButton*> ButtonsOf(const TMessageDialog& box) {
    return box.findChildren<QPushButton*>();
}

bool ShowsAnIcon(const TMessageDialog& box) {
    const QList<QLabel*> labels = box.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [](const QLabel* label) { return !label->pixmap().isNull(); });
}

}  // namespace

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
    return [key](TMessageDialog& box) {
        // With no focused child the key goes to the box itself.
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, key);
    };
}

BoxAction ClickButton(const QString& caption) {
    return [caption](TMessageDialog& box) {
        for (QPushButton* button : ButtonsOf(box)) {
            // The caption must match with its ampersand: "OK" does not find "&OK". Without a match
            // the box stays open after the warning.
            if (button->text() == caption) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        qWarning("the box has no button \"%s\"", qPrintable(caption));
    };
}

BoxAction CloseBox() {
    return [](TMessageDialog& box) { box.close(); };
}

BoxWatcher::BoxWatcher(BoxAction act, Boxes boxes) : act_(std::move(act)), boxes_(boxes) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(2);
}

void BoxWatcher::Poll() {
    auto* box = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget());
    // While an acted-on box is still open, later ticks stop here, so it is neither recorded nor
    // acted on twice.
    if (!box || QApplication::activeWindow() != box || box == acted_on_) return;
    if (boxes_ == FirstOnly) poll_.stop();
    acted_on_ = box;
    // With poll_ as context, the connection goes when the watcher does, even if the box outlives
    // it.
    QObject::connect(box, &QDialog::finished, &poll_, [this] { acted_on_ = nullptr; });
    Seen = true;
    Text = box->Text();
    Title = box->windowTitle();
    ErrorIcon = ShowsAnIcon(*box);
    Buttons.clear();
    QString defaultButton;
    for (QPushButton* button : ButtonsOf(*box)) {
        Buttons << button->text();
        if (button->isDefault()) defaultButton = button->text();
    }
    // A box with no default button leaves this empty instead of keeping the previous box's.
    DefaultButton = defaultButton;
    Texts << Text;
    act_(*box);
}

MenuWatcher::MenuWatcher(int chosen) : chosen_(chosen) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(5);
}

void MenuWatcher::Poll() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    poll_.stop();
    Seen = true;
    for (QAction* action : menu->actions()) Items << action->text();
    // Indices count from 0 and include separators: with two actions, 2 closes the menu.
    if (menu->actions().size() <= chosen_) {
        menu->close();
        return;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->actions().at(chosen_)).center());
}
