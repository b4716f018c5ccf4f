#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace zembrel {

// What the headers of a Windows bitmap say about its pixels, once they have
// been found to be consistent with each other and with the file's length.
struct BmpHeader
{
    qint32 width = 0;
    qint32 height = 0;    // always positive; see topDown
    bool topDown = false; // rows stored top row first (a negative height in the file)
    quint16 bitCount = 0; // 1, 4, 8, 16, 24 or 32
    quint32 compression = 0;
    quint32 headerSize = 0; // of the info header: 12, 40, 52, 56, 64, 108 or 124
    quint32 pixelOffset = 0;
    qint64 paletteOffset = 0; // where the colour table starts
    quint32 colors = 0;       // entries of the colour table, for 8 bits or fewer
    quint32 masks[3] = {};    // red, green and blue bits of a 16- or 32-bit pixel
};

// Bytes of one stored row, padded to four bytes.
inline qint64 bmpStride(qint64 width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

// Limits past which a header is taken to be damaged rather than a picture:
// nothing this program shows comes near them, and they keep the decoded image
// of any accepted file within 128 MB.
inline constexpr qint32 maxBmpSide = 16384;
inline constexpr qint64 maxBmpPixels = qint64(1) << 25;

// The result of checking a bitmap's bytes: the header, or the reason the bytes
// are not a bitmap this program can show.
struct BmpCheck
{
    BmpHeader header;
    QString problem;

    bool ok() const { return problem.isEmpty(); }
};

// Checks signature, header sizes, dimensions, bit depth, compression, palette
// and that the pixel data lies within the bytes. Reads nothing beyond the
// bytes given and allocates nothing in proportion to the declared size.
BmpCheck checkBmp(QByteArrayView bytes);

// The picture, or the part of it given (within its bounds), as opaque RGB
// pixels. Every depth and compression checkBmp accepts is decoded here; a
// run-length stream that ends early leaves the rest black. Rows stored top
// down in the 32-bit layout of Format_RGB32 are shown from the bytes where
// they lie, without a copy. Throws std::bad_alloc when the image cannot be
// had.
QImage decodeBmp(const QByteArray& bytes, const BmpHeader& header, const QRect& part);

// The largest file taken for a picture of at most that size.
qint64 maxBmpFileBytes(QSize largest);

// Why a picture of the given size is too large for where it is shown, no
// larger than largest; empty when it fits or nothing limits it.
QString pictureSizeProblem(QSize size, QSize largest);

// Reads a bitmap file whole and checks it. A relative name is looked up from
// the current directory. A picture of the asset folder's catalogue may be no
// larger than largestPictureSize allows, in its file and in its pixels.
// Throws Error:
//   Cannot open file "<name>". <system reason>
//   Cannot read file "<name>". <system reason>
//   Bitmap image is not valid: "<name>" (<problem>)
QByteArray readBmpFile(const QString& fileName, BmpHeader* header = nullptr);

} // namespace zembrel
