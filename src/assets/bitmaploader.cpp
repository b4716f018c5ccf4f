#include "bitmaploader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "assetcatalogue.h"
#include "assetfile.h"
#include "bmpfile.h"
#include "error.h"

namespace zembrel {

QImage loadBitmap(const QString& fileName, const QRect& part)
{
    BmpHeader header;
    const QByteArray bytes = readBmpFile(fileName, &header);
    const QRect whole(0, 0, header.width, header.height);
    const QRect wanted = part.isNull() ? whole : part & whole;
    if (wanted.isEmpty())
        return {};
    return decodeBmp(bytes, header, wanted);
}

QImage loadBitmap(const QString& fileName)
{
    return loadBitmap(fileName, QRect());
}

QImage loadDoubleSizePicture(const QString& fileName)
{
    const auto invalid = [&](const QString& problem) {
        return Error(QStringLiteral("Picture is not valid: \"%1\" (%2)").arg(fileName, problem));
    };
    // Only the catalogue's pictures come drawn at twice the size.
    const QSize largest = largestPictureSize(fileName);
    if (!largest.isValid())
        throw invalid(QStringLiteral("not a picture of the asset folder"));
    // A PNG file is smaller than the same picture as a bitmap.
    std::optional<QByteArray> bytes = readAssetFile(fileName, maxBmpFileBytes(largest));
    if (!bytes)
        throw invalid(QStringLiteral("the file is too large"));
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid())
        throw invalid(QStringLiteral("not a PNG picture"));
    if (const QString tooLarge = pictureSizeProblem(size, largest); !tooLarge.isEmpty())
        throw invalid(tooLarge);
    QImage picture = reader.read();
    if (picture.isNull())
        throw invalid(reader.errorString());
    picture.setDevicePixelRatio(2);
    return picture;
}

QImage readPicture(const QString& fileName)
{
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace zembrel
