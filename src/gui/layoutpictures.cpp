#include "layoutpictures.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>

#include "bitmaploader.h"

namespace zembrel {

void applyPictures(QWidget* window)
{
    // Elements that show the same picture share one copy of it.
    QHash<std::pair<QString, QRect>, QPixmap> shown;
    for (QLabel* element : window->findChildren<QLabel*>()) {
        const QString name = element->property("picture").toString();
        if (name.isEmpty())
            continue;
        const QRect part = element->property("picturePart").toRect();
        QPixmap& picture = shown[{name, part}];
        if (picture.isNull()) {
            if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive)) {
                picture = QPixmap::fromImage(loadBitmap(name, part));
            } else {
                const QImage whole = readPicture(name);
                picture = QPixmap::fromImage(part.isNull() ? whole : whole.copy(part));
            }
        }
        element->setPixmap(picture);
    }
}

} // namespace zembrel
