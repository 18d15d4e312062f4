#include "toolkit/decoded_icon.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QResource>
#include <algorithm>
#include <cstdint>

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
        QImage image(resource.data(), size, size, size * 4, QImage::Format_ARGB32_Premultiplied);
        // Pixels are read as 32-bit words; bytes that do not start on a word boundary are copied.
        if (reinterpret_cast<std::uintptr_t>(resource.data()) % alignof(std::uint32_t) != 0)
            image = image.copy();
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
