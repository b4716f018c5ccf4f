#include "bitmaploader.h"

#include <QFileInfo>
#include <QImageReader>

#include "bmpfile.h"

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

QImage readPicture(const QString& fileName)
{
    QImageReader reader(fileName, QFileInfo(fileName).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace zembrel
