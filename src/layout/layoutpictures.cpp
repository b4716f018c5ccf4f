#include "layoutpictures.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>

#include "assetcatalogue.h"
#include "bitmaploader.h"

namespace zembrel {

namespace {

bool wantsDoubleSize(qreal pixelRatio)
{
    return pixelRatio > 1;
}

} // namespace

std::vector<ShownPicture> loadLayoutPictures(QWidget* window, qreal pixelRatio)
{
    std::vector<ShownPicture> shown;
    QHash<QString, QImage> loaded;
    for (const LayoutPicture& entry : layoutPictures()) {
        if (window->objectName() != QLatin1String(entry.form))
            continue;
        auto* element = window->findChild<QLabel*>(QLatin1String(entry.element));
        if (!element)
            continue;
        const bool twice = entry.doubleSize && wantsDoubleSize(pixelRatio);
        const QString file = twice ? doubleSizeFile(entry.file) : entry.file;
        QImage& picture = loaded[file];
        if (picture.isNull()) {
            picture = loadLayoutPicture(file);
            if (twice)
                picture.setDevicePixelRatio(2);
        }
        shown.push_back({element, picture});
    }
    return shown;
}

void applyPictures(QWidget* window)
{
    for (const ShownPicture& shown : loadLayoutPictures(window, window->devicePixelRatioF()))
        shown.element->setPixmap(QPixmap::fromImage(shown.picture));
}

QString assetPictureFile(const QString& fileName, qreal pixelRatio)
{
    return wantsDoubleSize(pixelRatio) ? doubleSizeFile(fileName) : fileName;
}

QImage loadAssetPicture(const QString& fileName, qreal pixelRatio)
{
    if (!wantsDoubleSize(pixelRatio))
        return loadBitmap(fileName);
    return loadDoubleSizePicture(doubleSizeFile(fileName));
}

qreal pictureSetRatio(qreal pixelRatio)
{
    return wantsDoubleSize(pixelRatio) ? 2 : 1;
}

} // namespace zembrel
