#pragma once
// What the GUI tests do on the program's main window as the user would.

#include <QString>
#include <QStringList>
#include <QTest>
#include <QWindow>
#include <utility>

#include "app/unit1.h"
#include "tests/support/gui_actions.h"

// How the fields get their text: at once, or key by key as the user types it.
enum class FieldEntry { Set, Typed };

// The columns "a", "b" and "e" of a data table: the texts of the fields A, B and E.
inline void AddFieldColumns() {
    for (const char* name : {"a", "b", "e"}) QTest::addColumn<QString>(name);
}

// Fills A, B and E and clicks "Числовой метод" with the mouse.
inline void ClickSolve(const QString& a, const QString& b, const QString& e,
                       FieldEntry entry = FieldEntry::Set) {
    const std::pair<TEdit*, const QString&> fields[] = {
        {Form1->Edit1, a}, {Form1->Edit2, b}, {Form1->Edit3, e}};
    for (const auto& [edit, text] : fields) {
        if (entry == FieldEntry::Typed) {
            edit->SetText("");
            TypeText(edit, text);
        } else {
            edit->SetText(text.toStdString());
        }
    }
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
}

// A right click on `control` as the window system delivers it, so Qt makes the context menu event.
inline void RightClick(QWidget* control) {
    const QPoint at = control->mapTo(Form1, control->rect().center());
    QTest::mousePress(Form1->windowHandle(), Qt::RightButton, {}, at);
    QTest::mouseRelease(Form1->windowHandle(), Qt::RightButton, {}, at);
}

// Right-clicks `control` and chooses its menu's item `chosen`; returns the items offered, none
// if no menu opened. The menu runs its own loop inside the click, so once the click and what it
// left queued are done, there is nothing more to wait for.
inline QStringList ChooseFromMenu(QWidget* control, int chosen) {
    MenuWatcher watcher(chosen);
    RightClick(control);
    QCoreApplication::processEvents();
    return watcher.Items;
}
