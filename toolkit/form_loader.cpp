#include "toolkit/form_loader.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QUiLoader>
#include <string>

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"

namespace {

std::string Quoted(const QString& text) {
    return "\"" + text.toStdString() + "\"";
}

// QUiLoader loads the designer's widget plugins from the library paths as it is constructed.
// Our forms hold only our own controls, and those plugins pull in whole modules (start-up time
// and memory), so the paths are hidden from it while it is built.
class LibraryPathsHidden {
  protected:
    LibraryPathsHidden() : paths_(QCoreApplication::libraryPaths()) {
        QCoreApplication::setLibraryPaths({});
    }
    void RestoreLibraryPaths() const { QCoreApplication::setLibraryPaths(paths_); }

  private:
    QStringList paths_;
};

// Qt calls createWidget from its own frames, so it records a fault instead of throwing.
class TFormBuilder : private LibraryPathsHidden, public QUiLoader {
  public:
    explicit TFormBuilder(TForm& form) : form_(form) {
        RestoreLibraryPaths();
        setTranslationEnabled(false);
    }

    const std::string& Fault() const { return fault_; }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        QWidget* widget = parent ? CreateControl(className, parent) : Root(className);
        if (widget) {
            widget->setObjectName(name);
        } else if (fault_.empty()) {
            fault_ = "unknown class " + Quoted(className) + " of " + Quoted(name);
        }
        return widget;
    }

  private:
    QWidget* Root(const QString& className) {
        if (rootGiven_ || className != QLatin1String(form_.metaObject()->className())) {
            return nullptr;
        }
        rootGiven_ = true;
        return &form_;
    }

    static QWidget* CreateControl(const QString& className, QWidget* parent) {
        if (className == QLatin1String("TButton")) return new TButton(parent);
        if (className == QLatin1String("TEdit")) return new TEdit(parent);
        if (className == QLatin1String("TLabel")) return new TLabel(parent);
        if (className == QLatin1String("TImage")) return new TImage(parent);
        return nullptr;
    }

    TForm& form_;
    bool rootGiven_ = false;
    std::string fault_;
};

void ReadDescription(TForm& form, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFormError("Form description " + Quoted(path) + " not found");
    }
    TFormBuilder builder(form);
    QWidget* root = builder.load(&file);
    std::string fault = builder.Fault();
    if (fault.empty() && root != &form) fault = builder.errorString().toStdString();
    if (!fault.empty()) {
        throw EFormError("Form description " + Quoted(path) + ": " + fault);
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

void BindClicks(TForm& form) {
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
        QObject::connect(button, &QAbstractButton::clicked, &form, [&form, button, handler] {
            Application->Deliver([&form, button, handler] {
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

void LoadForm(TForm& form) {
    const QString path =
        ":/forms/" + QString::fromLatin1(form.metaObject()->className()).toUpper() + ".ui";
    ReadDescription(form, path);
    BindFields(form);
    BindClicks(form);
}
