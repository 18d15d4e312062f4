// Reads a form's Qt Designer description at build time and writes it as the executable stores
// it (form_description.h), so that start-up parses no XML:
//   compile_form TFORM1.ui TFORM1.form   -> exit 0
// The subset our forms use:
//   <ui><widget class=.. name=..> <property name=..>VALUE</property>... <widget ..>..</widget>...
//   </widget> <tabstops><tabstop>NAME</tabstop>...</tabstops></ui>
// with VALUE one of <string>, <number>, <bool>, <rect> (<x>, <y>, <width>, <height>); a property
// with stdset="0" is a dynamic one, such as a button's OnClick. Anything else, or XML that does
// not parse, fails the build: exit 1 with "<file>:<line>: <fault>" on stderr.

#include <QDataStream>
#include <QFile>
#include <QRect>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cstdio>

#include "toolkit/form_description.h"

namespace {

struct Fault {
    qint64 line;
    QString text;
};

class DescriptionReader {
  public:
    explicit DescriptionReader(QIODevice& device) : xml_(&device) {}

    TStoredForm Read() {
        TStoredForm form;
        if (!xml_.readNextStartElement() || xml_.name() != u"ui") Fail("no <ui> element");
        bool rootRead = false;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"widget" && !rootRead) {
                form.root = ReadWidget();
                rootRead = true;
            } else if (xml_.name() == u"tabstops") {
                while (xml_.readNextStartElement()) form.tabStops << xml_.readElementText();
            } else {
                xml_.skipCurrentElement();
            }
        }
        if (xml_.hasError()) Fail(xml_.errorString());
        if (!rootRead) Fail("no root widget");
        return form;
    }

  private:
    [[noreturn]] void Fail(const QString& text) const { throw Fault{xml_.lineNumber(), text}; }

    TStoredWidget ReadWidget() {
        TStoredWidget widget;
        widget.line = static_cast<int>(xml_.lineNumber());
        widget.className = xml_.attributes().value(QLatin1String("class")).toString();
        widget.name = xml_.attributes().value(QLatin1String("name")).toString();
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"property") {
                widget.properties << ReadProperty();
            } else if (xml_.name() == u"widget") {
                widget.children << ReadWidget();
            } else {
                xml_.skipCurrentElement();
            }
        }
        return widget;
    }

    TStoredProperty ReadProperty() {
        TStoredProperty property;
        property.line = static_cast<int>(xml_.lineNumber());
        property.name = xml_.attributes().value(QLatin1String("name")).toLatin1();
        property.dynamic = xml_.attributes().value(QLatin1String("stdset")) == u"0";
        property.value = ReadValue();
        return property;
    }

    // The one value element of a <property>, which is consumed whole.
    QVariant ReadValue() {
        if (!xml_.readNextStartElement()) Fail("property without a value");
        QVariant value;
        if (xml_.name() == u"string" || xml_.name() == u"cstring") {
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
        if (!ok) Fail("not a number: \"" + text + '"');
        return number;
    }

    QXmlStreamReader xml_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: compile_form INPUT.ui OUTPUT\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "compile_form: cannot read %s\n", argv[1]);
        return 1;
    }
    TStoredForm form;
    try {
        form = DescriptionReader(input).Read();
    } catch (const Fault& fault) {
        std::fprintf(stderr, "%s:%lld: %s\n", argv[1], static_cast<long long>(fault.line),
                     qPrintable(fault.text));
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (output.open(QIODevice::WriteOnly)) {
        QDataStream stream(&output);
        stream << form;
    }
    if (!output.isOpen() || !output.commit()) {
        std::fprintf(stderr, "compile_form: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
