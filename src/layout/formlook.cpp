/*
 * Applies the pixel sizes, window flags, font and palette to a window whose elements already
 * exist.
 */
#include "formlook.h"

#include <QFont>
#include <QWidget>

#include "standardscheme.h"

namespace zembrel {

void applyPixelSizes(QWidget* window)
{
    for (QWidget* element : window->findChildren<QWidget*>()) {
        const QVariant pixels = element->property("pixelSize");
        // Elements without the property keep their font as it is.
        if (!pixels.isValid())
            continue;
        // Changes a copy of the current font, so the face and weight stay.
        QFont font = element->font();
        font.setPixelSize(pixels.toInt());
        element->setFont(font);
    }
}

void applyFormLook(QWidget* window, Qt::WindowType kind)
{
    applyPixelSizes(window);
    // Changing the flags hides a window already on screen, so call this before showing it.
    window->setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint);
    QFont windowFont(QStringLiteral("Segoe UI"));
    windowFont.setPixelSize(12);
    // Elements inherit only what their own fonts leave unset, so the sizes set above survive.
    window->setFont(windowFont);
    window->setPalette(standardScheme());
    window->setBackgroundRole(QPalette::Button);
    window->setAutoFillBackground(true);
}

} // namespace zembrel
