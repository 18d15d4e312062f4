#include "toolkit/form.h"

#include <QCloseEvent>

TForm::TForm(QWidget* parent) : QWidget(parent) {}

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
