#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace zembrel {

void installFonts()
{
    addPlatformFaces();
    // Measured on the window's label texts at their pixel sizes, Lato is within
    // 2.5 % of Segoe UI's widths on average; Wine's Tahoma, Open Sans and Noto
    // Sans are 5 to 7 % off. Windows has Segoe UI and Tahoma itself, so there
    // this serves only Wine, which has Tahoma and the host's fonts but no
    // Segoe UI.
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("Lato"));
    // Text panes lay out their empty document in the default font as they are
    // made, so a default the windows use anyway spares loading a face for it.
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

} // namespace zembrel
