#include "fonts.h"

#include <QFontDatabase>

namespace zembrel {

void addPlatformFaces()
{
    // The browser has no fonts to offer: the program brings its own.
    for (const char* face : {"Lato-Regular.ttf", "Lato-Bold.ttf", "tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/zembrel-fonts/") + QLatin1String(face));
}

} // namespace zembrel
