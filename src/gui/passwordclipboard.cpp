#include "passwordclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "error.h"

namespace zembrel {

void copyPassword(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw Error(QStringLiteral("Cannot open clipboard: there is no clipboard on this display"));

    auto* data = new QMimeData;
    data->setText(text);
    // The mark KDE's Klipper and other clipboard managers read to leave an
    // entry out of their history.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data);

    // While we own the clipboard it hands back our own data; anything else
    // means the display gave the clipboard to someone else.
    if (clipboard->mimeData() != data)
        throw Error(QStringLiteral("Cannot open clipboard: the display refused to hand it over"));
}

} // namespace zembrel
