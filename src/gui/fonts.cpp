#include "fonts.h"

#include <QFont>
#include <QFontDatabase>

namespace zembrel {

void installFonts()
{
#ifndef Q_OS_WIN
    // Wine's fonts are not registered with fontconfig, so they are loaded by file.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    // Measured on the window's label texts at their pixel sizes, Lato is within
    // 2.5 % of Segoe UI's widths on average; Wine's Tahoma, Open Sans and Noto
    // Sans are 5 to 7 % off.
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("Lato"));
#endif
}

} // namespace zembrel
