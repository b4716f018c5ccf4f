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
#ifndef Q_OS_WASM
    // The mark KDE's Klipper and other clipboard managers read to leave an
    // entry out of their history. A browser's clipboard takes one type of
    // content at a time: there the text goes alone.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
#endif
#ifdef Q_OS_WIN
    // The formats Windows password tools set: the first, whatever it holds,
    // keeps clipboard monitors away; the other two, a DWORD 0, keep the entry
    // out of the clipboard history and off the cloud clipboard. Qt puts a
    // MIME type it has no conversion for on the clipboard as the registered
    // format of that very name.
    const QByteArray dwordZero(4, '\0');
    for (const char* format : windowsPrivacyFormats)
        data->setData(QString::fromLatin1(format), dwordZero);
#endif
    clipboard->setMimeData(data);

    // While we own the clipboard it hands back our own data; anything else
    // means the display gave the clipboard to someone else.
    if (clipboard->mimeData() != data)
        throw Error(QStringLiteral("Cannot open clipboard: the display refused to hand it over"));
}

} // namespace zembrel
