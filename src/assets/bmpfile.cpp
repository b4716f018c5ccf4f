#include "bmpfile.h"

#include <bit>
#include <new>

#include <QSysInfo>

#include "assetcatalogue.h"
#include "assetfile.h"
#include "error.h"
#include "littleendian.h"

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
        if (h.headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                h.masks[i] = u32At(bytes, info + 40 + 4 * i);
        }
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
    if (h.compression == biBitfields && h.headerSize == 40) {
        tablesEnd += 12;
        if (tablesEnd > size)
            return fail(QStringLiteral("the file ends inside its colour table"));
        for (int i = 0; i < 3; ++i)
            h.masks[i] = u32At(bytes, headerEnd + 4 * i);
    }
    if (h.compression == biRgb && bits == 16) { // five bits a colour
        h.masks[0] = 0x7c00;
        h.masks[1] = 0x03e0;
        h.masks[2] = 0x001f;
    } else if (h.compression == biRgb && bits == 32) {
        h.masks[0] = 0xff0000;
        h.masks[1] = 0x00ff00;
        h.masks[2] = 0x0000ff;
    }
    h.paletteOffset = tablesEnd;
    if (bits <= 8) {
        const quint32 maxColors = 1u << bits;
        if (colorsUsed > maxColors)
            return fail(
                QStringLiteral("%1 palette colours at bit depth %2").arg(colorsUsed).arg(bits));
        h.colors = colorsUsed != 0 ? colorsUsed : maxColors;
        tablesEnd += qint64(h.colors) * (h.headerSize == coreHeaderSize ? 3 : 4);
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
        const qint64 needed = bmpStride(width, bits) * height;
        if (needed > available)
            return fail(QStringLiteral("the pixel data is cut short: %1 bytes of %2")
                            .arg(available)
                            .arg(needed));
    }
    return BmpCheck{h, {}};
}

namespace {

// One colour channel of a 16- or 32-bit pixel, scaled to eight bits.
class Channel
{
public:
    explicit Channel(quint32 mask)
        : m_mask(mask), m_shift(mask ? std::countr_zero(mask) : 0),
          m_bits(std::popcount(mask >> m_shift) > 0 && std::has_single_bit((mask >> m_shift) + 1)
                     ? std::popcount(mask >> m_shift)
                     : 0)
    {
    }

    int value(quint32 pixel) const
    {
        if (m_bits == 0)
            return 0;
        const quint32 v = (pixel & m_mask) >> m_shift;
        // Short channels are widened by shifting, as Qt's reader and most
        // others do: five bits of 31 give 248.
        return m_bits >= 8 ? int(v >> (m_bits - 8)) : int(v << (8 - m_bits));
    }

private:
    quint32 m_mask;
    int m_shift;
    int m_bits; // 0 for a mask whose bits do not run together
};

QList<QRgb> palette(QByteArrayView bytes, const BmpHeader& h)
{
    const int entry = h.headerSize == coreHeaderSize ? 3 : 4;
    QList<QRgb> colors(qsizetype(1) << (h.bitCount <= 8 ? h.bitCount : 0), qRgb(0, 0, 0));
    for (quint32 i = 0; i < h.colors; ++i) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.data()) + h.paletteOffset + i * entry;
        colors[i] = qRgb(p[2], p[1], p[0]);
    }
    return colors;
}

// Run-length coded rows, bottom row first, into colour indexes, top row
// first; what the stream does not reach is -1.
QList<qint16> expandRunLength(QByteArrayView bytes, const BmpHeader& h)
{
    const bool rle4 = h.compression == biRle4;
    QList<qint16> indexes(qsizetype(h.width) * h.height, -1);
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    qint64 at = h.pixelOffset;
    const qint64 end = bytes.size();
    qint64 x = 0;
    qint64 y = 0; // from the bottom
    auto put = [&](uchar index) {
        if (x < h.width && y < h.height)
            indexes[qsizetype((h.height - 1 - y) * h.width + x)] = index;
        ++x;
    };
    while (at + 1 < end && y < h.height) {
        const uchar count = data[at];
        const uchar code = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int k = 0; k < count; ++k)
                put(rle4 ? uchar(k % 2 == 0 ? code >> 4 : code & 0x0f) : code);
        } else if (code == 0) { // end of row
            x = 0;
            ++y;
        } else if (code == 1) { // end of picture
            break;
        } else if (code == 2) { // move right and up
            if (at + 1 >= end)
                break;
            x += data[at];
            y += data[at + 1];
            at += 2;
        } else { // `code` pixels as they are, padded to a 16-bit boundary
            const qint64 stored = rle4 ? (code + 1) / 2 : code;
            if (at + stored > end)
                break;
            for (int k = 0; k < code; ++k)
                put(rle4 ? uchar(k % 2 == 0 ? data[at + k / 2] >> 4 : data[at + k / 2] & 0x0f)
                         : data[at + k]);
            at += stored + (stored & 1);
        }
    }
    return indexes;
}

// 32-bit rows stored top row first whose fourth bytes are all 0xff are laid
// out as Format_RGB32 already, on a little-endian machine: the image is made
// over the file's bytes and keeps them alive, so a picture built into the
// program is drawn from where it lies. Null if the rows are not in that form.
QImage wrapRgb32(const QByteArray& bytes, const BmpHeader& h, const QRect& part)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || h.bitCount != 32 || !h.topDown ||
        h.masks[0] != 0xff0000 || h.masks[1] != 0x00ff00 || h.masks[2] != 0x0000ff)
        return {};
    const qint64 stride = bmpStride(h.width, 32);
    const auto* first = reinterpret_cast<const uchar*>(bytes.constData()) + h.pixelOffset +
                        stride * part.top() + qint64(part.left()) * 4;
    for (int y = 0; y < part.height(); ++y) {
        const uchar* row = first + stride * y;
        for (int x = 0; x < part.width(); ++x) {
            if (row[4 * x + 3] != 0xff)
                return {};
        }
    }
    auto* kept = new QByteArray(bytes);
    return QImage(
        first, part.width(), part.height(), qsizetype(stride), QImage::Format_RGB32,
        [](void* info) { delete static_cast<QByteArray*>(info); }, kept);
}

} // namespace

QImage decodeBmp(const QByteArray& bytes, const BmpHeader& h, const QRect& part)
{
    if (QImage image = wrapRgb32(bytes, h, part); !image.isNull())
        return image;
    QImage image(part.size(), QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();

    const QList<QRgb> colors = h.bitCount <= 8 ? palette(bytes, h) : QList<QRgb>();
    const auto colorAt = [&colors](uint index) {
        return index < uint(colors.size()) ? colors[index] : qRgb(0, 0, 0);
    };
    if (h.compression == biRle8 || h.compression == biRle4) {
        const QList<qint16> indexes = expandRunLength(bytes, h);
        for (int y = 0; y < part.height(); ++y) {
            auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
            const qint16* source = indexes.constData() + qsizetype(part.top() + y) * h.width;
            for (int x = 0; x < part.width(); ++x)
                target[x] = colorAt(uint(source[part.left() + x])); // -1: black
        }
        return image;
    }

    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    const qint64 stride = bmpStride(h.width, h.bitCount);
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + h.pixelOffset;
    for (int y = 0; y < part.height(); ++y) {
        const int row = part.top() + y;
        const uchar* source = pixels + stride * (h.topDown ? row : h.height - 1 - row);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < part.width(); ++x) {
            const qint64 column = part.left() + x;
            switch (h.bitCount) {
            case 1:
                target[x] = colorAt((source[column / 8] >> (7 - column % 8)) & 1);
                break;
            case 4:
                target[x] = colorAt((source[column / 2] >> (column % 2 ? 0 : 4)) & 0x0f);
                break;
            case 8:
                target[x] = colorAt(source[column]);
                break;
            case 24: {
                const uchar* p = source + column * 3;
                target[x] = qRgb(p[2], p[1], p[0]);
                break;
            }
            default: { // 16 or 32 bits, through the colour masks
                const quint32 pixel = h.bitCount == 16
                                          ? u16At(QByteArrayView(source + column * 2, 2), 0)
                                          : u32At(QByteArrayView(source + column * 4, 4), 0);
                target[x] = qRgb(red.value(pixel), green.value(pixel), blue.value(pixel));
                break;
            }
            }
        }
    }
    return image;
}

qint64 maxBmpFileBytes(QSize largest)
{
    // Room for the largest headers and palette, and four times the pixels at
    // 32 bits: more than any encoder's run-length stream takes.
    return 2048 + 16 * qint64(largest.width()) * largest.height();
}

QString pictureSizeProblem(QSize size, QSize largest)
{
    if (!largest.isValid() ||
        (size.width() <= largest.width() && size.height() <= largest.height()))
        return {};
    return QStringLiteral("%1 x %2 pixels is larger than the %3 x %4 it can be shown at")
        .arg(size.width())
        .arg(size.height())
        .arg(largest.width())
        .arg(largest.height());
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
    const QString tooLarge =
        pictureSizeProblem(QSize(check.header.width, check.header.height), largest);
    if (!tooLarge.isEmpty())
        throw Error(invalidMessage(fileName, tooLarge));
    if (header)
        *header = check.header;
    return *bytes;
}

} // namespace zembrel
