#include "passwordclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "error.h"

namespace zembrel {

QString windowsClipboardFormat(QStringView name)
{
    // Qt puts data of this MIME type on the Windows clipboard under the
    // registered format of that name, as it is.
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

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
#ifdef Q_OS_WIN
    // The formats Windows password tools set: the first, whatever it holds,
    // keeps clipboard monitors away; the other two, a DWORD 0, keep the entry
    // out of the clipboard history and off the cloud clipboard.
    const QByteArray dwordZero(4, '\0');
    data->setData(windowsClipboardFormat(u"ExcludeClipboardContentFromMonitorProcessing"),
                  dwordZero);
    data->setData(windowsClipboardFormat(u"CanIncludeInClipboardHistory"), dwordZero);
    data->setData(windowsClipboardFormat(u"CanUploadToCloudClipboard"), dwordZero);
#endif
    clipboard->setMimeData(data);

    // While we own the clipboard it hands back our own data; anything else
    // means the display gave the clipboard to someone else.
    if (clipboard->mimeData() != data)
        throw Error(QStringLiteral("Cannot open clipboard: the display refused to hand it over"));
}

} // namespace zembrel
