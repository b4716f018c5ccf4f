#include "bitmaploader.h"

#include <new>

#include <QFileInfo>
#include <QImageReader>
#include <QSysInfo>

#include "bmpfile.h"
#include "error.h"

namespace zembrel {

namespace {

// Plain 24-bit rows, the form of the asset folder's pictures, are
// converted in one pass, and only where the part asked for lies; Qt's general
// reader is several times slower on them, which showed in the time to the
// first frame.
QImage decodeRgb24(const QByteArray& bytes, const BmpHeader& header, const QRect& part)
{
    QImage image(part.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    const qsizetype stride = ((qsizetype(header.width) * 3 + 3) / 4) * 4;
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + header.pixelOffset;
    for (int y = 0; y < part.height(); ++y) {
        const int row = part.top() + y;
        const uchar* source = pixels + stride * (header.topDown ? row : header.height - 1 - row) +
                              qsizetype(part.left()) * 3;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < part.width(); ++x, source += 3)
            target[x] = qRgb(source[2], source[1], source[0]);
    }
    return image;
}

// 32-bit rows stored top row first whose fourth bytes are all 0xff are laid
// out as Format_RGB32 already, on a little-endian machine: the image is made
// over the file's bytes and keeps them alive, so a picture built into the
// program is drawn from where it lies, without a copy. Null if the rows are
// not in that form.
QImage wrapRgb32(const QByteArray& bytes, const BmpHeader& header, const QRect& part)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || header.bitCount != 32 ||
        header.compression != 0 || !header.topDown)
        return {};
    const qsizetype stride = qsizetype(header.width) * 4;
    const auto* first = reinterpret_cast<const uchar*>(bytes.constData()) + header.pixelOffset +
                        stride * part.top() + qsizetype(part.left()) * 4;
    for (int y = 0; y < part.height(); ++y) {
        const uchar* row = first + stride * y;
        for (int x = 0; x < part.width(); ++x) {
            if (row[4 * x + 3] != 0xff)
                return {};
        }
    }
    auto* kept = new QByteArray(bytes);
    return QImage(
        first, part.width(), part.height(), stride, QImage::Format_RGB32,
        [](void* info) { delete static_cast<QByteArray*>(info); }, kept);
}

} // namespace

QImage loadBitmap(const QString& fileName, const QRect& part)
{
    BmpHeader header;
    const QByteArray bytes = readBmpFile(fileName, &header);
    const QRect whole(0, 0, header.width, header.height);
    const QRect wanted = part.isNull() ? whole : part & whole;
    if (wanted.isEmpty())
        return {};
    if (header.bitCount == 24 && header.compression == 0)
        return decodeRgb24(bytes, header, wanted);
    if (QImage image = wrapRgb32(bytes, header, wanted); !image.isNull())
        return image;

    // The checked headers bound the size, so the decoder cannot be led into
    // an unbounded allocation; what it still refuses is damage within the
    // pixel data itself (a broken run-length stream, say).
    QImage image;
    if (!image.loadFromData(bytes, "BMP") || image.size() != whole.size()) {
        throw Error(QStringLiteral("Bitmap image is not valid: \"%1\" (the pixel data is damaged)")
                        .arg(fileName));
    }
    return wanted == whole ? image : image.copy(wanted);
}

QImage loadBitmap(const QString& fileName)
{
    return loadBitmap(fileName, QRect());
}

QImage readPicture(const QString& fileName)
{
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace zembrel
