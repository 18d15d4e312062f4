#pragma once
// A form's description as the executable stores it: the Qt Designer description (.ui) read at
// build time (compile_form.cpp) and written with QDataStream, so that start-up reads no XML.
// Each entry keeps the line of the .ui it came from, for the loader's error messages.
//   <widget class="TButton" name="Button1"> (line 4) with <property name="text"><string>OK
//   -> {4, "TButton", "Button1", {{5, "text", false, QString("OK")}}, {}}

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

class QDataStream;

struct TStoredProperty {
    int line = 0;
    QByteArray name;
    bool dynamic = false;  // stdset="0": a property the class need not declare, such as OnClick
    QVariant value;        // a QString, int, bool or QRect
};

// Its properties in stored order, then its children in stored order.
struct TStoredWidget {
    int line = 0;
    QString className;
    QString name;
    QList<TStoredProperty> properties;
    QList<TStoredWidget> children;
};

struct TStoredForm {
    TStoredWidget root;
    QStringList tabStops;  // the focus order, by control name
};

// The stream's version is set on both sides, so a build reads what it wrote.
QDataStream& operator<<(QDataStream& stream, const TStoredForm& form);
QDataStream& operator>>(QDataStream& stream, TStoredForm& form);
