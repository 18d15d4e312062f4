#include "toolkit/form.h"

#include <QAccessibleWidget>
#include <QCloseEvent>

namespace {

// A plain widget is presented to assistive tools as an anonymous pane; a form that is a window
// is announced as one, by its title.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    auto* form = qobject_cast<TForm*>(object);
    if (form == nullptr || !form->isWindow()) return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(FormAccessible), true);
    Q_UNUSED(factoryInstalled);
}

// setGeometry, unlike move, places the client area rather than the frame.
void TForm::SetLeft(int left) {
    setGeometry(left, Top(), width(), height());
}

void TForm::SetTop(int top) {
    setGeometry(Left(), top, width(), height());
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Closed();
}
