/*
 * Matches a built form with its class through Qt's meta-object tables: the properties and methods
 * a form class adds to TForm are looked up by name and checked by type. BindForm runs the steps
 * over the form's direct children, and the first mismatch throws EFormError, leaving in place what
 * earlier steps wrote or connected. Later clicks run from the connections made here, which refer
 * to the form and hold their own copy of the delivery function.
 */
#include "toolkit/form_binding.h"

#include <QAbstractButton>
#include <QMetaMethod>
#include <QMetaProperty>
#include <string>

namespace {

std::string Quoted(const QString& text) {
    return '"' + text.toStdString() + '"';
}

// uic sets a control's texts through Qt's own setters, where our class may declare the property
// again with a writer of its own.
void ApplyOwnProperties(TForm& form) {
    for (QWidget* control : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QMetaObject* meta = control->metaObject();
        // Starts at the properties the control's most derived class declares; inherited ones, such
        // as QWidget's geometry, are not written again.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isWritable()) property.write(control, property.read(control));
        }
    }
}

// The properties and methods the form class itself publishes, above what every form has.
int FirstOwnProperty() {
    // Qt numbers inherited members first, so TForm's count is also the index of the first one a
    // derived class adds.
    return TForm::staticMetaObject.propertyCount();
}
int FirstOwnMethod() {
    return TForm::staticMetaObject.methodCount();
}

void BindFields(TForm& form) {
    const QMetaObject* meta = form.metaObject();
    for (int i = FirstOwnProperty(); i < meta->propertyCount(); ++i) {
        QMetaProperty field = meta->property(i);
        const QMetaObject* fieldClass = field.metaType().metaObject();
        // A property of a plain type such as int or QString has no meta-object and is no control
        // field.
        if (!fieldClass) continue;
        const QString name = QString::fromLatin1(field.name());
        QObject* control = form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!control) {
            throw EFormError(std::string(meta->className()) + ": no control " + Quoted(name) +
                             " for its field " + field.name());
        }
        // The class is checked before the write, which has to convert the QObject pointer to the
        // field's own pointer type.
        if (!control->metaObject()->inherits(fieldClass) ||
            !field.write(&form, QVariant::fromValue(control))) {
            throw EFormError(std::string(meta->className()) + ": control " + Quoted(name) +
                             " is not a " + fieldClass->className());
        }
    }
}

int FindHandler(const QMetaObject& meta, const QByteArray& name) {
    for (int i = FirstOwnMethod(); i < meta.methodCount(); ++i) {
        QMetaMethod method = meta.method(i);
        if (method.name() == name && method.parameterCount() == 1 &&
            method.parameterMetaType(0) == QMetaType::fromType<TObject*>() &&
            method.returnMetaType() == QMetaType::fromType<void>()) {
            return i;
        }
    }
    return -1;
}

void BindClicks(TForm& form, const TDelivery& deliver) {
    const QMetaObject* meta = form.metaObject();
    for (auto* button : form.findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        const QVariant binding = button->property("OnClick");
        if (!binding.isValid()) continue;
        const QByteArray name = binding.toString().toLatin1();
        const int handler = FindHandler(*meta, name);
        if (handler < 0) {
            throw EFormError(std::string(meta->className()) + ": no method " +
                             Quoted(binding.toString()) + " for the OnClick of " +
                             button->objectName().toStdString());
        }
        // With the form as context, Qt drops the connection when the form is destroyed.
        QObject::connect(button, &QAbstractButton::clicked, &form, [=, &form] {
            deliver([&form, button, handler] {
                // Called through the form's own meta-call, not QMetaMethod::invoke, so an error
                // leaving the handler unwinds through our frames only.
                TObject* sender = button;
                // Entry 0 is the place for a return value, null for a void handler; the next
                // points to the argument, hence the address of the pointer.
                void* arguments[] = {nullptr, &sender};
                form.qt_metacall(QMetaObject::InvokeMetaMethod, handler, arguments);
            });
        });
    }
}

}  // namespace

void BindForm(TForm& form, const TDelivery& deliver) {
    ApplyOwnProperties(form);
    BindFields(form);
    BindClicks(form, deliver);
    // Reached only if nothing above threw.
    form.Loaded();
}
