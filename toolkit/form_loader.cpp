#include "toolkit/form_loader.h"

#include <QAbstractButton>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRect>
#include <QXmlStreamReader>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/image.h"

namespace {

QString InQuotes(const QString& text) {
    return '"' + text + '"';
}

std::string Quoted(const QString& text) {
    return InQuotes(text).toStdString();
}

// Reads a Qt Designer description (the subset our forms use) straight onto the form:
//   <ui><widget class=.. name=..> <property name=..>VALUE</property>... <widget ..>..</widget>...
//   </widget> <tabstops><tabstop>NAME</tabstop>...</tabstops></ui>
// with VALUE one of <string>, <number>, <bool>, <rect> (<x>, <y>, <width>, <height>). A
// property with stdset="0" is a dynamic one, such as a button's OnClick. Our own small reader,
// because the general loader brings in the designer's plugins and modules at every start.
class DescriptionReader {
  public:
    DescriptionReader(TForm& form, QIODevice& device) : form_(form), xml_(&device) {}

    void Read() {
        if (!xml_.readNextStartElement() || xml_.name() != u"ui") Fail("no <ui> element");
        bool rootRead = false;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"widget" && !rootRead) {
                ReadRoot();
                rootRead = true;
            } else if (xml_.name() == u"tabstops") {
                ReadTabStops();
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError()) Fail(xml_.errorString());
        if (!rootRead) Fail("no root widget");
    }

  private:
    [[noreturn]] void Fail(const QString& fault) const {
        throw EFormError(fault.toStdString() + " (line " + std::to_string(xml_.lineNumber()) + ")");
    }

    void ReadRoot() {
        const QString className = xml_.attributes().value(QLatin1String("class")).toString();
        if (className != QLatin1String(form_.metaObject()->className())) {
            Fail("root of class " + InQuotes(className) + ", not " +
                 form_.metaObject()->className());
        }
        form_.setObjectName(xml_.attributes().value(QLatin1String("name")).toString());
        ReadContents(form_);
    }

    // Properties and children of `widget`, in stored order.
    void ReadContents(QWidget& widget) {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"property") {
                ReadProperty(widget);
            } else if (xml_.name() == u"widget") {
                ReadChild(widget);
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    void ReadChild(QWidget& parent) {
        const QString className = xml_.attributes().value(QLatin1String("class")).toString();
        const QString name = xml_.attributes().value(QLatin1String("name")).toString();
        QWidget* child = CreateControl(className, &parent);
        if (!child) {
            Fail("unknown class " + InQuotes(className) + " of " + InQuotes(name));
        }
        child->setObjectName(name);
        ReadContents(*child);
    }

    // A declared property must take the value; one marked stdset="0" is added as a dynamic one.
    void ReadProperty(QWidget& widget) {
        const QByteArray name = xml_.attributes().value(QLatin1String("name")).toLatin1();
        const bool dynamic = xml_.attributes().value(QLatin1String("stdset")) == u"0";
        const QVariant value = ReadValue();
        if (!widget.setProperty(name.constData(), value) && !dynamic) {
            Fail("cannot set property " + QString::fromLatin1(name) + " of " +
                 InQuotes(widget.objectName()));
        }
    }

    // The one value element of a <property>, which is consumed whole.
    QVariant ReadValue() {
        if (!xml_.readNextStartElement()) Fail("property without a value");
        QVariant value;
        if (xml_.name() == u"string") {
            value = xml_.readElementText();
        } else if (xml_.name() == u"number") {
            value = Number(xml_.readElementText());
        } else if (xml_.name() == u"bool") {
            value = xml_.readElementText() == u"true";
        } else if (xml_.name() == u"rect") {
            value = ReadRect();
        } else {
            Fail("unsupported value <" + xml_.name().toString() + ">");
        }
        xml_.skipCurrentElement();  // the end of <property>
        return value;
    }

    QRect ReadRect() {
        QRect rect;
        while (xml_.readNextStartElement()) {
            const QString part = xml_.name().toString();
            const int number = Number(xml_.readElementText());
            if (part == u"x") rect.moveLeft(number);
            if (part == u"y") rect.moveTop(number);
            if (part == u"width") rect.setWidth(number);
            if (part == u"height") rect.setHeight(number);
        }
        return rect;
    }

    int Number(const QString& text) const {
        bool ok = false;
        const int number = text.trimmed().toInt(&ok);
        if (!ok) Fail("not a number: " + InQuotes(text));
        return number;
    }

    void ReadTabStops() {
        QWidget* previous = nullptr;
        while (xml_.readNextStartElement()) {
            const QString name = xml_.readElementText();
            auto* next = form_.findChild<QWidget*>(name);
            if (!next) Fail("tab stop " + InQuotes(name) + " not found");
            if (previous) QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }

    static QWidget* CreateControl(const QString& className, QWidget* parent) {
        if (className == QLatin1String("TButton")) return new TButton(parent);
        if (className == QLatin1String("TEdit")) return new TEdit(parent);
        if (className == QLatin1String("TLabel")) return new TLabel(parent);
        if (className == QLatin1String("TImage")) return new TImage(parent);
        return nullptr;
    }

    TForm& form_;
    QXmlStreamReader xml_;
};

void ReadDescription(TForm& form, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFormError("Form description " + Quoted(path) + " not found");
    }
    try {
        DescriptionReader(form, file).Read();
    } catch (const EFormError& fault) {
        throw EFormError("Form description " + Quoted(path) + ": " + fault.what());
    }
}

// The properties and methods the form class itself publishes, above what every form has.
int FirstOwnProperty() {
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
        if (!fieldClass) continue;
        const QString name = QString::fromLatin1(field.name());
        QObject* control = form.findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
        if (!control) {
            throw EFormError(std::string(meta->className()) + ": no control " + Quoted(name) +
                             " for its field " + field.name());
        }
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
        QObject::connect(button, &QAbstractButton::clicked, &form, [=, &form] {
            deliver([&form, button, handler] {
                // Called through the form's own meta-call, not QMetaMethod::invoke, so an error
                // leaving the handler unwinds through our frames only.
                TObject* sender = button;
                void* arguments[] = {nullptr, &sender};
                form.qt_metacall(QMetaObject::InvokeMetaMethod, handler, arguments);
            });
        });
    }
}

}  // namespace

void LoadForm(TForm& form, const TDelivery& deliver) {
    const QString path =
        ":/forms/" + QString::fromLatin1(form.metaObject()->className()).toUpper() + ".ui";
    ReadDescription(form, path);
    BindFields(form);
    BindClicks(form, deliver);
}
