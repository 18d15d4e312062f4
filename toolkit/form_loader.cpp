/*
 * Creates a form's controls from a description held as a Qt resource, then ties them to the form's
 * class through its meta-object. ReadDescription decodes the resource and has DescriptionBuilder
 * create the control tree; BindFields and BindClicks then find those controls by the object names
 * set while building, so the reading has to come first. A failure at any stage throws EFormError
 * and leaves the form as far as it had got.
 */
#include "toolkit/form_loader.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QLabel>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QResource>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/form_description.h"
#include "toolkit/image.h"

namespace {

QString InQuotes(const QString& text) {
    return '"' + text + '"';
}

std::string Quoted(const QString& text) {
    return InQuotes(text).toStdString();
}

// Builds the form from its stored description. Only what needs our classes is checked here; the
// description's syntax was checked when it was compiled.
class DescriptionBuilder {
  public:
    explicit DescriptionBuilder(TForm& form) : form_(form) {}

    // Works in passes: the whole tree is created first, because buddies and tab stops name
    // controls that may stand anywhere in it.
    void Build(const TStoredForm& stored) {
        const TStoredWidget& root = stored.root;
        // The names must be equal: a form whose class merely derives from the root's is refused.
        if (root.className != QLatin1String(form_.metaObject()->className())) {
            Fail(root.line, "root of class " + InQuotes(root.className) + ", not " +
                                form_.metaObject()->className());
        }
        form_.setObjectName(root.name);
        BuildContents(form_, root);
        LinkBuddies(root);
        QWidget* previous = nullptr;
        for (const QString& name : stored.tabStops) {
            auto* next = form_.findChild<QWidget*>(name);
            // Tab stops are stored without a line, and 0 makes Fail leave the line out of its
            // message.
            if (!next) Fail(0, "tab stop " + InQuotes(name) + " not found");
            // Neighbours are linked in pairs: stops A, B, C give (A, B), then (B, C). A single
            // stop links nothing but must still exist.
            if (previous) QWidget::setTabOrder(previous, next);
            previous = next;
        }
    }

  private:
    [[noreturn]] static void Fail(int line, const QString& fault) {
        throw EFormError(fault.toStdString() +
                         (line > 0 ? " (line " + std::to_string(line) + ")" : std::string()));
    }

    // A declared property must take the value; a dynamic one is added. A label's buddy, which
    // Qt Designer stores as a property though QLabel declares none, names a control that may
    // come later: it is linked once all are built.
    static void BuildContents(QWidget& widget, const TStoredWidget& stored) {
        for (const TStoredProperty& property : stored.properties) {
            if (IsBuddy(widget, property)) continue;
            // setProperty returns false for a dynamic property even when it has stored it, so the
            // result counts only for declared ones.
            if (!widget.setProperty(property.name.constData(), property.value) &&
                !property.dynamic) {
                Fail(property.line, "cannot set property " + QString::fromLatin1(property.name) +
                                        " of " + InQuotes(widget.objectName()));
            }
        }
        for (const TStoredWidget& child : stored.children) {
            // The parent owns the control from its creation, so a Fail further on leaks nothing.
            QWidget* control = CreateControl(child.className, &widget);
            if (!control) {
                Fail(child.line,
                     "unknown class " + InQuotes(child.className) + " of " + InQuotes(child.name));
            }
            // Named before its contents are built, since the error messages quote the object name
            // and the later lookups search by it.
            control->setObjectName(child.name);
            BuildContents(*control, child);
        }
    }

    // Only a label's buddy is held back; a property of that name on any other widget is set like
    // the rest.
    static bool IsBuddy(const QWidget& widget, const TStoredProperty& property) {
        return property.name == "buddy" && qobject_cast<const QLabel*>(&widget) != nullptr;
    }

    // Each label with a buddy announces it, and is announced by it, as its label; its access
    // key, were its caption to have one, moves the focus there.
    void LinkBuddies(const TStoredWidget& parent) {
        for (const TStoredWidget& child : parent.children) {
            // Null for a child that is not a label, whose properties are then passed over; its own
            // children are still visited below.
            auto* label = form_.findChild<QLabel*>(child.name);
            for (const TStoredProperty& property : child.properties) {
                if (label == nullptr || !IsBuddy(*label, property)) continue;
                const QString name = property.value.toString();
                // Searched for in the whole form, so a buddy need not share the label's parent.
                auto* buddy = form_.findChild<QWidget*>(name);
                if (!buddy) Fail(property.line, "buddy " + InQuotes(name) + " not found");
                label->setBuddy(buddy);
            }
            LinkBuddies(child);
        }
    }

    // The classes a description may use for its controls. A new control class needs a line here;
    // for any other name the null makes BuildContents report the child's line.
    static QWidget* CreateControl(const QString& className, QWidget* parent) {
        if (className == QLatin1String("TButton")) return new TButton(parent);
        if (className == QLatin1String("TEdit")) return new TEdit(parent);
        if (className == QLatin1String("TLabel")) return new TLabel(parent);
        if (className == QLatin1String("TImage")) return new TImage(parent);
        return nullptr;
    }

    TForm& form_;
};

void ReadDescription(TForm& form, const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) {
        throw EFormError("Form description " + Quoted(path) + " not found");
    }
    TStoredForm stored;
    QDataStream stream(resource.uncompressedData());
    stream >> stored;
    try {
        // Checked before building, as a stream that failed may have left the description half
        // filled.
        if (stream.status() != QDataStream::Ok) throw EFormError("not a compiled description");
        DescriptionBuilder(form).Build(stored);
    } catch (const EFormError& fault) {
        // Adds the path to faults that know at most a line, e.g. `Form description
        // ":/forms/TFORM1.ui": tab stop "Edit9" not found`.
        throw EFormError("Form description " + Quoted(path) + ": " + fault.what());
    }
}

// The properties and methods the form class itself publishes, above what every form has.
int FirstOwnProperty() {
    // Were TForm to have 60 properties, inherited ones included, they would be 0 to 59 and the
    // form class's own would start at 60.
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
        // Looks at direct children only: a field cannot name a control that the description nests
        // inside another.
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

// Gives the method's index counted from the topmost base class, the numbering qt_metacall expects,
// or -1. Name, single TObject* parameter and void return must all match, so an overload with
// another signature is passed over.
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
        // A button without the property stays unconnected, which is no error.
        if (!binding.isValid()) continue;
        const QByteArray name = binding.toString().toLatin1();
        const int handler = FindHandler(*meta, name);
        if (handler < 0) {
            throw EFormError(std::string(meta->className()) + ": no method " +
                             Quoted(binding.toString()) + " for the OnClick of " +
                             button->objectName().toStdString());
        }
        // The copy captures take `deliver` itself, not the caller's reference, so clicks can use
        // it after LoadForm has returned.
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

// Meant to run once for a form: a second call would create another set of controls beside the
// first.
void LoadForm(TForm& form, const TDelivery& deliver) {
    const QString path =
        ":/forms/" + QString::fromLatin1(form.metaObject()->className()).toUpper() + ".ui";
    ReadDescription(form, path);
    BindFields(form);
    BindClicks(form, deliver);
}
