#include "toolkit/controls.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <limits>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(true);
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt caps a line edit at 32767 characters by default; ours take any text.
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const {
    return text().toStdString();
}

void TEdit::SetText(const std::string& text) {
    setText(QString::fromStdString(text));
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
            selectAll();
            break;
        case Qt::MouseFocusReason:
            // The press that gave the focus arrives next and would place the caret.
            selectOnPress_ = true;
            break;
        default:
            break;
    }
}

void TEdit::mousePressEvent(QMouseEvent* event) {
    if (selectOnPress_) {
        selectOnPress_ = false;
        keepSelection_ = true;
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TEdit::mouseMoveEvent(QMouseEvent* event) {
    if (keepSelection_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (keepSelection_) {
        keepSelection_ = false;
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

std::string TLabel::Caption() const {
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    setCaptionText(QString::fromStdString(caption));
}

void TLabel::setCaptionText(const QString& caption) {
    setText(caption);
    adjustSize();
}
