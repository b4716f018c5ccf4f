#include "pictureloader.h"

#include <algorithm>
#include <climits>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include "assetcatalogue.h"
#include "assetfile.h"
#include "error.h"
#include "littleendian.h"

namespace zembrel {

namespace {

// Qt's allocation limit is one for the whole program; it is narrowed for
// one picture at a time and put back.
class AllocationLimit
{
public:
    explicit AllocationLimit(int megabytes) : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_previous;
};

constexpr QLatin1String headerDamaged("its header is damaged or cut short");
constexpr QLatin1String colourTableDamaged("its colour table is damaged or cut short");
constexpr QLatin1String pixelsDamaged("its pixel data is damaged or cut short");

// Whether a run-length coded bitmap's data, from its start, sets every pixel
// once and lies whole within the bytes: runs and literal runs that fill each
// row exactly, rows ended by an end of line, the last perhaps by the end of
// the bitmap. A jump, a row left short or data that stops early would leave
// pixels unset.
bool runLengthDataComplete(QByteArrayView bytes, qint64 at, qint64 width, qint64 rows, int bitCount)
{
    qint64 x = 0;
    qint64 row = 0;
    while (row < rows) {
        if (at + 2 > bytes.size())
            return false;
        const int count = quint8(bytes[at]);
        const int code = quint8(bytes[at + 1]);
        at += 2;
        if (count > 0) { // a run of one value
            x += count;
        } else if (code == 0) { // end of line
            if (x != width)
                return false;
            x = 0;
            ++row;
            continue;
        } else if (code == 1) { // end of bitmap
            return x == width && row == rows - 1;
        } else if (code == 2) { // a jump over pixels
            return false;
        } else { // literal pixels, padded to a whole 16-bit word
            const qint64 literalBytes = bitCount == 8 ? code : (code + 1) / 2;
            at += (literalBytes + 1) / 2 * 2;
            if (at > bytes.size())
                return false;
            x += code;
        }
        if (x > width)
            return false;
    }
    return true;
}

// Qt's bitmap reader stops at the end of the data without a word, leaving
// the rows it did not reach, and the pixels a run-length coding skips, as the
// allocator left them. So the layout the headers promise is checked against
// the bytes there before Qt decodes anything: the colour table or bit masks,
// and pixel rows of the header's bit depth from where Qt takes them. Returns
// the problem, or an empty text.
QString bitmapLayoutProblem(QByteArrayView bytes)
{
    constexpr qint64 fileHeaderBytes = 14;
    if (bytes.size() < fileHeaderBytes + 4)
        return headerDamaged;
    const quint32 infoBytes = u32At(bytes, fileHeaderBytes);
    // Qt takes any other size for the oldest header, and misreads it.
    const bool core = infoBytes == 12;
    if (!core && infoBytes != 40 && infoBytes != 64 && infoBytes != 108 && infoBytes != 124)
        return headerDamaged;
    const qint64 headersEnd = fileHeaderBytes + infoBytes;
    if (bytes.size() < headersEnd)
        return headerDamaged;
    const qint64 info = fileHeaderBytes;
    const qint64 width = core ? qint16(u16At(bytes, info + 4)) : qint32(u32At(bytes, info + 4));
    const qint64 height = core ? qint16(u16At(bytes, info + 6)) : qint32(u32At(bytes, info + 8));
    const int bitCount = u16At(bytes, info + (core ? 10 : 14));
    const quint32 compression = core ? 0 : u32At(bytes, info + 16);
    const quint32 coloursUsed = core ? 0 : u32At(bytes, info + 32);
    if (width <= 0 || height == 0)
        return headerDamaged;
    const qint64 rows = qAbs(height);

    constexpr quint32 plain = 0, runLength8 = 1, runLength4 = 2, bitFields = 3;
    qint64 tableBytes = 0;
    if (bitCount <= 8) {
        const qint64 colours = coloursUsed ? qint64(coloursUsed) : qint64(1) << bitCount;
        if (colours > 256)
            return headerDamaged;
        tableBytes = colours * (core ? 3 : 4);
    } else if (compression == bitFields && infoBytes < 108) {
        tableBytes = 12; // the red, green and blue masks follow the header
    }
    const qint64 tableEnd = headersEnd + tableBytes;
    if (bytes.size() < tableEnd)
        return colourTableDamaged;
    // Qt starts the pixels at the offset the file header gives, unless that
    // lies within what it has read already.
    const qint64 dataStart = std::max<qint64>(qint32(u32At(bytes, 10)), tableEnd);

    if (compression == plain || compression == bitFields) {
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        if (bytes.size() - dataStart < rowBytes * rows)
            return pixelsDamaged;
        return {};
    }
    if ((compression == runLength8 && bitCount == 8) ||
        (compression == runLength4 && bitCount == 4)) {
        if (!runLengthDataComplete(bytes, dataStart, width, rows, bitCount))
            return pixelsDamaged;
        return {};
    }
    return headerDamaged;
}

// Qt's PNG reader keeps a picture whose last chunk is cut short once it has
// its pixels; the chunks are followed to the end chunk, each whole.
QString pngLayoutProblem(QByteArrayView bytes)
{
    constexpr qint64 signatureBytes = 8;
    constexpr qint64 chunkFrame = 12; // length, type and checksum
    qint64 at = signatureBytes;
    while (at + chunkFrame <= bytes.size()) {
        const qint64 dataBytes = qFromBigEndian<quint32>(bytes.data() + at);
        const bool last = bytes.sliced(at + 4, 4) == QByteArrayView("IEND");
        at += chunkFrame + dataBytes;
        if (last && at <= bytes.size())
            return {};
    }
    return pixelsDamaged;
}

// Qt's reader tells apart only a picture it cannot recognise, one whose
// header it cannot read (size() is invalid) and one whose pixels it cannot
// read (read() fails); the reasons say which. A bitmap's layout is checked
// first, as Qt does not say when its data stops short.
QImage readPicture(const Asset& picture, const QByteArray& format, AssetKind kind)
{
    const QSize largest = picture.largest;
    const auto invalid = [&](const QString& problem) {
        return invalidAsset(kind, picture.name, problem);
    };
    QByteArray bytes = readAssetFile(
        picture, largest.isValid() ? maxPictureFileBytes(largest) : maxAnyPictureFileBytes, kind);
    if (bytes.isEmpty())
        throw invalid(QStringLiteral("the file is empty"));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The picture, once its size has passed, takes at most maxBytesPerPixel
    // a pixel; Qt refuses to allocate more than this.
    const AllocationLimit limit(
        largest.isValid()
            ? int(qint64(largest.width()) * largest.height() * maxBytesPerPixel / (1 << 20)) + 1
            : maxAnyPictureMegabytes);
    if (!reader.canRead())
        throw invalid(
            QStringLiteral("not a %1 picture").arg(QString::fromLatin1(format.toUpper())));
    QSize size = reader.size();
    // Qt's bitmap reader reports the height of rows stored top row first as
    // it is stored, negative.
    if (size.width() > 0 && size.height() < 0 && size.height() > INT_MIN)
        size.setHeight(-size.height());
    if (!size.isValid())
        throw invalid(headerDamaged);
    if (largest.isValid() && (size.width() > largest.width() || size.height() > largest.height()))
        throw invalid(QStringLiteral("%1 x %2 pixels is larger than the %3 x %4 it can be shown at")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(largest.width())
                          .arg(largest.height()));
    const QString problem = format == "bmp"   ? bitmapLayoutProblem(bytes)
                            : format == "png" ? pngLayoutProblem(bytes)
                                              : QString();
    if (!problem.isEmpty())
        throw invalid(problem);
    // Held to the allocation limit here, at maxBytesPerPixel whatever the
    // depth, so that the answer does not hang on how a Qt version counts.
    if (qint64(size.width()) * size.height() * maxBytesPerPixel >
        qint64(QImageReader::allocationLimit()) << 20)
        throw invalid(
            QStringLiteral("%1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
    QImage image = reader.read();
    if (image.isNull())
        throw invalid(pixelsDamaged);
    return image;
}

} // namespace

qint64 maxPictureFileBytes(QSize largest)
{
    return maxPictureHeaderBytes + maxBytesPerPixel * qint64(largest.width()) * largest.height();
}

QImage loadPicture(const Asset& picture)
{
    switch (picture.type) {
    case AssetType::DoubleSizePicture: {
        // Only the catalogue's pictures come drawn at twice the size.
        if (!picture.largest.isValid())
            throw invalidAsset(AssetKind::Picture, picture.name,
                               QStringLiteral("not a picture of the asset folder"));
        QImage image = readPicture(picture, "png", AssetKind::Picture);
        image.setDevicePixelRatio(2);
        return image;
    }
    case AssetType::LayoutPicture: {
        const QByteArray format = QFileInfo(picture.file).suffix().toLower().toLatin1();
        return readPicture(picture, format,
                           format == "bmp" ? AssetKind::Bitmap : AssetKind::Picture);
    }
    case AssetType::Bitmap:
    case AssetType::Sound:
        break;
    }
    return readPicture(picture, "bmp", AssetKind::Bitmap);
}

} // namespace zembrel
