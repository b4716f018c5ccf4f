#include "fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QWidget>

#include "standardscheme.h"

namespace zembrel {

void installFonts()
{
#if defined(Q_OS_WASM)
    // The browser has no fonts to offer: the program brings its own.
    for (const char* face : {"Lato-Regular.ttf", "Lato-Bold.ttf", "tahoma.ttf", "tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/zembrel-fonts/") + QLatin1String(face));
#elif !defined(Q_OS_WIN)
    // Wine's fonts are not registered with fontconfig, so they are loaded by file.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
#endif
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

void applyPixelSizes(QWidget* window)
{
    for (QWidget* element : window->findChildren<QWidget*>()) {
        const QVariant pixels = element->property("pixelSize");
        if (!pixels.isValid())
            continue;
        QFont font = element->font();
        font.setPixelSize(pixels.toInt());
        element->setFont(font);
    }
}

void applyFormLook(QWidget* window, Qt::WindowType kind)
{
    applyPixelSizes(window);
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
    QFont windowFont(QStringLiteral("Segoe UI"));
    windowFont.setPixelSize(12);
    window->setFont(windowFont);
    window->setPalette(standardScheme());
    window->setBackgroundRole(QPalette::Button);
    window->setAutoFillBackground(true);
}

} // namespace zembrel
