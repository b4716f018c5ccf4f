#include "bitmaploader.h"

#include <climits>

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "assetcatalogue.h"
#include "assetfile.h"
#include "error.h"

namespace zembrel {

namespace {

// Pictures outside the catalogue (those built into the program, the
// emblem drawn large among them) have no place that bounds them; these
// bound what is read and decoded of them.
constexpr qint64 maxAnyPictureFileBytes = qint64(64) << 20;
constexpr int maxAnyPictureMegabytes = 128;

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

// Qt's reader tells apart only a picture it cannot recognise, one whose
// header it cannot read (size() is invalid) and one whose pixels it cannot
// read (read() fails); the reasons say which.
QImage readPicture(const QString& fileName, const QByteArray& format, AssetKind kind, QSize largest)
{
    const auto invalid = [&](const QString& problem) {
        return invalidAsset(kind, fileName, problem);
    };
    QByteArray bytes = readAssetFile(
        fileName, largest.isValid() ? maxPictureFileBytes(largest) : maxAnyPictureFileBytes, kind);
    if (bytes.isEmpty())
        throw invalid(QStringLiteral("the file is empty"));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The picture, once its size has passed, takes at most four bytes a
    // pixel; Qt refuses to allocate more than this.
    const AllocationLimit limit(
        largest.isValid() ? int(qint64(largest.width()) * largest.height() * 4 / (1 << 20)) + 1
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
        throw invalid(QStringLiteral("its header is damaged or cut short"));
    if (largest.isValid() && (size.width() > largest.width() || size.height() > largest.height()))
        throw invalid(QStringLiteral("%1 x %2 pixels is larger than the %3 x %4 it can be shown at")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(largest.width())
                          .arg(largest.height()));
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (qint64(size.width()) * size.height() * 4 > qint64(QImageReader::allocationLimit())
                                                           << 20)
            throw invalid(
                QStringLiteral("%1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
        throw invalid(QStringLiteral("its pixel data is damaged or cut short"));
    }
    return picture;
}

} // namespace

qint64 maxPictureFileBytes(QSize largest)
{
    return 2048 + 4 * qint64(largest.width()) * largest.height();
}

QImage loadBitmap(const QString& fileName)
{
    return readPicture(fileName, "bmp", AssetKind::Bitmap, largestPictureSize(fileName));
}

QImage loadDoubleSizePicture(const QString& fileName)
{
    // Only the catalogue's pictures come drawn at twice the size.
    const QSize largest = largestPictureSize(fileName);
    if (!largest.isValid())
        throw invalidAsset(AssetKind::Picture, fileName,
                           QStringLiteral("not a picture of the asset folder"));
    QImage picture = readPicture(fileName, "png", AssetKind::Picture, largest);
    picture.setDevicePixelRatio(2);
    return picture;
}

QImage loadLayoutPicture(const QString& file)
{
    const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
    return readPicture(layoutResource(file), format,
                       format == "bmp" ? AssetKind::Bitmap : AssetKind::Picture, QSize());
}

} // namespace zembrel
