/*
 * Loads the pictures for a window's labels, in plain or doubled size by the screen's pixel ratio.
 * loadLayoutPictures pairs each catalogued label it finds with its image, and applyPictures puts
 * those on the labels. loadAssetPicture chooses a single file by the same ratio.
 */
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
    QHash<std::pair<QString, QRect>, QImage> loaded;
    for (const LayoutPicture& entry : layoutPictures()) {
        if (window->objectName() != QLatin1String(entry.form))
            continue;
        auto* element = window->findChild<QLabel*>(QLatin1String(entry.element));
        if (!element)
            continue;
        // Elements with the same file and part share one entry, so the picture is read once for
        // them.
        QImage& picture = loaded[{entry.file, entry.part}];
        const bool twice = entry.doubleSize && wantsDoubleSize(pixelRatio);
        if (picture.isNull()) {
            const QString name = layoutResource(twice ? doubleSizeFile(entry.file) : entry.file);
            // Parts are given in plain-size pixels: a part at (10, 20) of 30 by 40 is cut at (20,
            // 40), 60 by 80, from the doubled file.
            const QRect part =
                twice ? QRect(entry.part.topLeft() * 2, entry.part.size() * 2) : entry.part;
            if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
                picture = loadBitmap(name, part);
            } else {
                const QImage whole = readPicture(name);
                picture = part.isNull() ? whole : whole.copy(part);
            }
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

QImage loadAssetPicture(const QString& fileName, qreal pixelRatio)
{
    if (!wantsDoubleSize(pixelRatio))
        return loadBitmap(fileName);
    return loadDoubleSizePicture(doubleSizeFile(fileName));
}

qreal pictureSetRatio(qreal pixelRatio)
{
    // A ratio of 1.25 or 3 also takes the doubled set and gives 2.
    return wantsDoubleSize(pixelRatio) ? 2 : 1;
}

} // namespace zembrel
