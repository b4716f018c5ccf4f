/*
 * Loads the pictures for a window's labels from the table of layout pictures, choosing the normal
 * or the double-size file for each. The choice is made afresh at each call, so calling
 * applyPictures again can bring the larger pictures once they are here. Single assets go through
 * the same choice, which keeps their ratio in step with pictureSetRatio.
 */
#include "layoutpictures.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>

#include "assetcatalogue.h"
#include "pagefiles.h"
#include "pictureloader.h"

namespace zembrel {

namespace {

// Above a ratio of 1, the pictures drawn at twice the size, where they are
// here: a page may still be bringing them.
bool wantsDoubleSize(qreal pixelRatio)
{
    return pictureSetHere(pixelRatio > 1 ? 2 : 1) == 2;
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
        const Asset file = twice ? doubleSize(layoutAsset(entry.file)) : layoutAsset(entry.file);
        // Keyed by the chosen file's name, so two labels with the same file load it once; a null
        // image marks a new entry.
        QImage& picture = loaded[file.name];
        if (picture.isNull()) {
            picture = loadPicture(file);
            // With this, 200 pixels take up 100 in the layout; without it the label would show the
            // picture twice too large.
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

Asset assetPictureFor(const Asset& picture, qreal pixelRatio)
{
    return wantsDoubleSize(pixelRatio) ? doubleSize(picture) : picture;
}

QImage loadAssetPicture(const Asset& picture, qreal pixelRatio)
{
    return loadPicture(assetPictureFor(picture, pixelRatio));
}

qreal pictureSetRatio(qreal pixelRatio)
{
    // A ratio of 1.5 gives 2 once the larger set is here, and 1 until then.
    return wantsDoubleSize(pixelRatio) ? 2 : 1;
}

} // namespace zembrel
