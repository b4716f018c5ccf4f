#include "passwordclipboard.h"

#include <QMimeData>

namespace zembrel {

void markSecret(QMimeData& data)
{
    // The mark KDE's Klipper and other clipboard managers read, for a
    // clipboard shared with a desktop under Wine.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    // The formats Windows password tools set: the first, whatever it holds,
    // keeps clipboard monitors away; the other two, a DWORD 0, keep the entry
    // out of the clipboard history and off the cloud clipboard. Qt puts a
    // MIME type it has no conversion for on the clipboard as the registered
    // format of that very name.
    const QByteArray dwordZero(4, '\0');
    for (const char* format : windowsPrivacyFormats)
        data.setData(QString::fromLatin1(format), dwordZero);
}

} // namespace zembrel
