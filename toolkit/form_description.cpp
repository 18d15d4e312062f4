/*
 * Streams a form's description out and back in, field by field in one order, so a change to either
 * direction needs the same change in the other. The form's operators fix the stream version and
 * pass on the root widget; its lists of properties and children call the operators for those
 * types, so the widget tree is walked recursively. Unreadable data throws nothing here and shows
 * only in the stream's status, which the caller must check.
 */
#include "toolkit/form_description.h"

#include <QDataStream>
#include <QRect>

// Global, where the QList operators find them by argument-dependent lookup.
static constexpr QDataStream::Version kVersion = QDataStream::Qt_6_4;

// A value as its kind and then itself: streamed as a QVariant, a QString failed to load in one of
// the statically linked Windows test programs ("unable to load type 10").
enum class ValueKind : quint8 { String, Number, Bool, Rect };

// The kind precedes the value because the reader picks the type by it: the int 5 goes out as the
// byte 1, then the int. Reordering ValueKind changes the stored format.
static QDataStream& operator<<(QDataStream& stream, const TStoredProperty& property) {
    stream << property.line << property.name << property.dynamic;
    switch (property.value.typeId()) {
        case QMetaType::Int:
            return stream << quint8(ValueKind::Number) << property.value.toInt();
        case QMetaType::Bool:
            return stream << quint8(ValueKind::Bool) << property.value.toBool();
        case QMetaType::QRect:
            return stream << quint8(ValueKind::Rect) << property.value.toRect();
        default:
            return stream << quint8(ValueKind::String) << property.value.toString();
    }
}

template <typename T>
static QVariant Read(QDataStream& stream) {
    T value{};
    stream >> value;
    return QVariant::fromValue(value);
}

static QDataStream& operator>>(QDataStream& stream, TStoredProperty& property) {
    quint8 kind = 0;
    stream >> property.line >> property.name >> property.dynamic >> kind;
    switch (ValueKind(kind)) {
        case ValueKind::String:
            property.value = Read<QString>(stream);
            break;
        case ValueKind::Number:
            property.value = Read<int>(stream);
            break;
        case ValueKind::Bool:
            property.value = Read<bool>(stream);
            break;
        case ValueKind::Rect:
            property.value = Read<QRect>(stream);
            break;
        // With an unknown kind the value's length is unknown too, so nothing after it can be read;
        // the status tells the loader to reject the description.
        default:
            stream.setStatus(QDataStream::ReadCorruptData);
    }
    return stream;
}

static QDataStream& operator<<(QDataStream& stream, const TStoredWidget& widget) {
    return stream << widget.line << widget.className << widget.name << widget.properties
                  << widget.children;
}

static QDataStream& operator>>(QDataStream& stream, TStoredWidget& widget) {
    return stream >> widget.line >> widget.className >> widget.name >> widget.properties >>
           widget.children;
}

QDataStream& operator<<(QDataStream& stream, const TStoredForm& form) {
    stream.setVersion(kVersion);
    return stream << form.root << form.tabStops;
}

QDataStream& operator>>(QDataStream& stream, TStoredForm& form) {
    stream.setVersion(kVersion);
    return stream >> form.root >> form.tabStops;
}
