#include "fonts.h"

#include <QFontDatabase>

namespace zembrel {

void addPlatformFaces()
{
    // Wine's fonts are not registered with fontconfig, so they are loaded by file.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
}

} // namespace zembrel
