// Decodes one size of the application icon at build time, so that start-up decodes nothing:
// writes the PNG's pixels as straight (not premultiplied) ARGB32, the form the X window system
// takes an icon in, row by row, each pixel a 32-bit word in the machine's byte order.
//   decode_icon 16 mainicon-16.png MAINICON/16   -> 16 * 16 * 4 bytes written, exit 0
// Exits 1 when the PNG cannot be read, is not SIZE x SIZE, or the output cannot be written.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: decode_icon SIZE INPUT.png OUTPUT\n");
        return 2;
    }
    const int size = QByteArray(argv[1]).toInt();
    QImageReader reader(QString::fromLocal8Bit(argv[2]), "png");
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "decode_icon: %s: %s\n", argv[2], qPrintable(reader.errorString()));
        return 1;
    }
    if (size <= 0 || image.width() != size || image.height() != size) {
        std::fprintf(stderr, "decode_icon: %s is %d x %d, not %s x %s\n", argv[2], image.width(),
                     image.height(), argv[1], argv[1]);
        return 1;
    }
    image.convertTo(QImage::Format_ARGB32);
    QFile output(QString::fromLocal8Bit(argv[3]));
    const auto* pixels = reinterpret_cast<const char*>(image.constBits());
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(pixels, image.sizeInBytes()) != image.sizeInBytes() || !output.flush()) {
        std::fprintf(stderr, "decode_icon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
