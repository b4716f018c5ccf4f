/*
 * Looks for each file a pull needs, glyphs before the password list, and gives up at the first
 * still arriving.
 */
#include "pullreadiness.h"

#include "assetcatalogue.h"
#include "assetfile.h"
#include "assetfolder.h"
#include "dictionary.h"
#include "layoutpictures.h"
#include "pagefiles.h"

namespace zembrel {

bool readyToPull(const QString& prePassword, qreal pictureRatio)
{
    // With an empty pre-password the loop is skipped and only the list can delay the pull.
    for (const QChar c : prePassword) {
        const Asset glyph = assetPictureFor(glyphAsset(c.unicode()), pictureRatio);
        if (stillArriving(glyph.name, glyph.file))
            return false;
    }
    if (!commonPasswordsReady()) {
        const QString list = commonPasswordsListFile();
        if (stillArriving(list, assetPath(list)))
            return false;
        loadCommonPasswords(list);
    }
    return true;
}

} // namespace zembrel
