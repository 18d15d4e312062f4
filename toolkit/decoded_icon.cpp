#include "toolkit/decoded_icon.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <QByteArray>
#include <QtEndian>
#include <utility>
#else
#include <QResource>
#include <cstdint>
#endif

// The pixmaps keep their images straight, as the X window system takes an icon: a premultiplied
// pixmap would be converted back, pixel by pixel, each time the icon is handed to a window.
constexpr Qt::ImageConversionFlags kKeepFormat = Qt::NoFormatConversion;

#ifdef Q_OS_WIN

namespace {

// Resource types RT_ICON and RT_GROUP_ICON.
constexpr int iconType = 3;
constexpr int iconGroupType = 14;

// A numbered resource name, as MAKEINTRESOURCEW gives it.
LPCWSTR Numbered(int number) {
    return reinterpret_cast<LPCWSTR>(static_cast<quintptr>(number));
}

// The bytes of resource `name` of `type` in the executable, in place; empty when there is none.
QByteArray Resource(LPCWSTR name, int type) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, name, Numbered(type));
    if (!found) return {};
    return QByteArray::fromRawData(
        static_cast<const char*>(LockResource(LoadResource(module, found))),
        qsizetype(SizeofResource(module, found)));
}

}  // namespace

QIcon DecodedIcon(const QString& name) {
    const QByteArray group = Resource(reinterpret_cast<LPCWSTR>(name.utf16()), iconGroupType);
    if (group.isEmpty()) return QIcon();
    // Three 16-bit words, the last the count of the 14-byte entries that follow: the width
    // first (0 for 256), the image's resource id at byte 12.
    const auto* bytes = reinterpret_cast<const uchar*>(group.constData());
    QList<std::pair<int, int>> images;  // size, id
    for (int i = 0; i < qFromLittleEndian<quint16>(bytes + 4); ++i) {
        const uchar* entry = bytes + 6 + 14 * i;
        images.append({entry[0] ? entry[0] : 256, qFromLittleEndian<quint16>(entry + 12)});
    }
    // Smallest first, as the window system is handed them.
    std::sort(images.begin(), images.end());
    QIcon icon;
    for (const auto& [size, id] : images) {
        const QByteArray data = Resource(Numbered(id), iconType);
        QImage image;
        if (data.startsWith("\x89PNG")) {
            image.loadFromData(data, "PNG");
        } else {
            // A 32-bit bitmap: its header, then the rows of straight BGRA pixels bottom first
            // (the mask after them goes unused).
            const auto* header = reinterpret_cast<const uchar*>(data.constData());
            const quint32 headerSize = qFromLittleEndian<quint32>(header);
            Q_ASSERT(qFromLittleEndian<quint16>(header + 14) == 32 &&
                     data.size() >= qsizetype(headerSize) + qsizetype(size) * size * 4);
            image =
                QImage(header + headerSize, size, size, size * 4, QImage::Format_ARGB32).mirrored();
        }
        Q_ASSERT(image.width() == size && image.height() == size);
        icon.addPixmap(QPixmap::fromImage(std::move(image), kKeepFormat));
    }
    return icon;
}

#else

namespace {

// A resource folder's entries straight from the resource tree: listing it as a directory would
// make a file entry for each of them.
class ResourceFolder : public QResource {
  public:
    using QResource::children;
    using QResource::QResource;
};

}  // namespace

QIcon DecodedIcon(const QString& name) {
    const QString group = QStringLiteral(":/icons/") + name + QLatin1Char('/');
    QList<int> sizes;
    for (const QString& entry : ResourceFolder(group).children()) sizes << entry.toInt();
    // Smallest first, as the window system is handed them.
    std::sort(sizes.begin(), sizes.end());
    QIcon icon;
    for (int size : sizes) {
        const QResource resource(group + QString::number(size));
        Q_ASSERT(size > 0 && resource.compressionAlgorithm() == QResource::NoCompression &&
                 resource.size() == qint64(size) * size * 4);
        QImage image(resource.data(), size, size, size * 4, QImage::Format_ARGB32);
        // Pixels are read as 32-bit words; bytes that do not start on a word boundary are copied.
        if (reinterpret_cast<std::uintptr_t>(resource.data()) % alignof(std::uint32_t) != 0)
            image = image.copy();
        icon.addPixmap(QPixmap::fromImage(std::move(image), kKeepFormat));
    }
    return icon;
}

#endif
