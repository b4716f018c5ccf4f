#include "bitmaploader.h"

#include "bmpfile.h"
#include "error.h"

namespace zembrel {

QImage loadBitmap(const QString& fileName)
{
    BmpHeader header;
    const QByteArray bytes = readBmpFile(fileName, &header);

    // The checked headers bound the size, so the decoder cannot be led into
    // an unbounded allocation; what it still refuses is damage within the
    // pixel data itself (a broken run-length stream, say).
    QImage image;
    if (!image.loadFromData(bytes, "BMP") || image.size() != QSize(header.width, header.height)) {
        throw Error(QStringLiteral("Bitmap image is not valid: \"%1\" (the pixel data is damaged)")
                        .arg(fileName));
    }
    return image;
}

} // namespace zembrel
