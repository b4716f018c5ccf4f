#include "bmpfile.h"

#include "assetcatalogue.h"
#include "assetfile.h"
#include "error.h"

namespace zembrel {

namespace {

constexpr qint64 fileHeaderSize = 14;
constexpr quint32 coreHeaderSize = 12; // the OS/2 1.x header: 16-bit sizes, 3-byte colours

// Compression codes of the info header.
constexpr quint32 biRgb = 0;
constexpr quint32 biRle8 = 1;
constexpr quint32 biRle4 = 2;
constexpr quint32 biBitfields = 3;

// A file larger than the largest picture the limits allow, with room for an
// RLE stream's worst case, is not one of ours.
constexpr qint64 maxBmpFileSize = qint64(256) << 20;

quint16 u16At(QByteArrayView bytes, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data()) + at;
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32At(QByteArrayView bytes, qint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

bool knownHeaderSize(quint32 size)
{
    // core, Windows 3, the two Adobe extensions, OS/2 2.x, Windows 4 and 5
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

bool compressionFits(quint32 compression, quint16 bitCount)
{
    switch (compression) {
    case biRgb:
        return true;
    case biRle8:
        return bitCount == 8;
    case biRle4:
        return bitCount == 4;
    case biBitfields:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

BmpCheck fail(QString problem)
{
    return BmpCheck{{}, std::move(problem)};
}

QString invalidMessage(const QString& fileName, const QString& problem)
{
    return QStringLiteral("Bitmap image is not valid: \"%1\" (%2)").arg(fileName, problem);
}

} // namespace

BmpCheck checkBmp(QByteArrayView bytes)
{
    const qint64 size = bytes.size();
    if (size == 0)
        return fail(QStringLiteral("the file is empty"));
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return fail(QStringLiteral("it does not start with the signature BM"));
    if (size < fileHeaderSize + 4)
        return fail(QStringLiteral("the file ends inside its headers"));

    BmpHeader h;
    h.pixelOffset = u32At(bytes, 10);
    h.headerSize = u32At(bytes, fileHeaderSize);
    if (!knownHeaderSize(h.headerSize))
        return fail(QStringLiteral("unknown header size %1").arg(h.headerSize));
    const qint64 headerEnd = fileHeaderSize + h.headerSize;
    if (size < headerEnd)
        return fail(QStringLiteral("the file ends inside its headers"));

    const qint64 info = fileHeaderSize;
    qint64 width = 0;
    qint64 height = 0;
    quint16 planes = 0;
    quint32 colorsUsed = 0;
    quint32 compressedSize = 0;
    if (h.headerSize == coreHeaderSize) {
        width = u16At(bytes, info + 4);
        height = u16At(bytes, info + 6);
        planes = u16At(bytes, info + 8);
        h.bitCount = u16At(bytes, info + 10);
    } else {
        width = qint32(u32At(bytes, info + 4));
        height = qint32(u32At(bytes, info + 8));
        planes = u16At(bytes, info + 12);
        h.bitCount = u16At(bytes, info + 14);
        h.compression = u32At(bytes, info + 16);
        compressedSize = u32At(bytes, info + 20);
        colorsUsed = u32At(bytes, info + 32);
    }

    if (planes != 1)
        return fail(QStringLiteral("%1 colour planes").arg(planes));
    if (height < 0) {
        h.topDown = true;
        height = -height; // a qint64, so even the lowest 32-bit value turns positive
    }
    if (width <= 0 || height == 0)
        return fail(QStringLiteral("it declares %1 x %2 pixels").arg(width).arg(height));
    if (width > maxBmpSide || height > maxBmpSide || width * height > maxBmpPixels)
        return fail(QStringLiteral("%1 x %2 pixels is too large").arg(width).arg(height));
    h.width = qint32(width);
    h.height = qint32(height);

    const quint16 bits = h.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail(QStringLiteral("unsupported bit depth %1").arg(bits));
    if (!compressionFits(h.compression, bits))
        return fail(QStringLiteral("unsupported compression %1 at bit depth %2")
                        .arg(h.compression)
                        .arg(bits));
    const bool compressed = h.compression == biRle8 || h.compression == biRle4;
    if (compressed && h.topDown)
        return fail(QStringLiteral("a top-down bitmap cannot be compressed"));

    // Colour masks follow a Windows 3 header; later headers hold them inside.
    qint64 tablesEnd = headerEnd;
    if (h.compression == biBitfields && h.headerSize == 40)
        tablesEnd += 12;
    if (bits <= 8) {
        const quint32 maxColors = 1u << bits;
        if (colorsUsed > maxColors)
            return fail(
                QStringLiteral("%1 palette colours at bit depth %2").arg(colorsUsed).arg(bits));
        const qint64 colors = colorsUsed != 0 ? colorsUsed : maxColors;
        tablesEnd += colors * (h.headerSize == coreHeaderSize ? 3 : 4);
    }
    if (tablesEnd > size)
        return fail(QStringLiteral("the file ends inside its colour table"));
    if (h.pixelOffset < tablesEnd)
        return fail(QStringLiteral("the pixel data starts inside the headers"));
    if (h.pixelOffset >= size)
        return fail(QStringLiteral("the pixel data starts past the end of the file"));

    const qint64 available = size - h.pixelOffset;
    if (compressed) {
        if (compressedSize > available)
            return fail(QStringLiteral("the pixel data is cut short: %1 bytes of %2")
                            .arg(available)
                            .arg(compressedSize));
    } else {
        const qint64 stride = (width * bits + 31) / 32 * 4;
        const qint64 needed = stride * height;
        if (needed > available)
            return fail(QStringLiteral("the pixel data is cut short: %1 bytes of %2")
                            .arg(available)
                            .arg(needed));
    }
    return BmpCheck{h, {}};
}

qint64 maxBmpFileBytes(QSize largest)
{
    // Room for the largest headers and palette, and four times the pixels at
    // 32 bits: more than any encoder's run-length stream takes.
    return 2048 + 16 * qint64(largest.width()) * largest.height();
}

QByteArray readBmpFile(const QString& fileName, BmpHeader* header)
{
    // A picture of the asset folder is never larger than where it is shown;
    // the file's size and the declared size are both held to that before
    // any pixel is decoded.
    const QSize largest = largestPictureSize(fileName);
    const std::optional<QByteArray> bytes =
        readAssetFile(fileName, largest.isValid() ? maxBmpFileBytes(largest) : maxBmpFileSize);
    if (!bytes)
        throw Error(invalidMessage(fileName, QStringLiteral("the file is too large")));

    const BmpCheck check = checkBmp(*bytes);
    if (!check.ok())
        throw Error(invalidMessage(fileName, check.problem));
    if (largest.isValid() &&
        (check.header.width > largest.width() || check.header.height > largest.height()))
        throw Error(invalidMessage(fileName, QStringLiteral("%1 x %2 pixels is larger than the "
                                                            "%3 x %4 it can be shown at")
                                                 .arg(check.header.width)
                                                 .arg(check.header.height)
                                                 .arg(largest.width())
                                                 .arg(largest.height())));
    if (header)
        *header = check.header;
    return *bytes;
}

} // namespace zembrel
