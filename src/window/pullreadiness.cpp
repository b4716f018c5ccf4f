#include "pullreadiness.h"

#include <QFileInfo>

#include "assetcatalogue.h"
#include "assetfile.h"
#include "dictionary.h"
#include "layoutpictures.h"
#include "pagefiles.h"

namespace zembrel {

bool readyToPull(const QString& prePassword, qreal pictureRatio)
{
    const auto stillComing = [](const QString& file) {
        return !QFileInfo::exists(file) && pageStillBrings(file);
    };
    for (const QChar c : prePassword) {
        if (stillComing(assetPictureFile(glyphFileName(c.unicode()), pictureRatio)))
            return false;
    }
    if (!commonPasswordsReady()) {
        const QString list = commonPasswordsListFile();
        if (stillComing(list))
            return false;
        loadCommonPasswords(list);
    }
    return true;
}

} // namespace zembrel
