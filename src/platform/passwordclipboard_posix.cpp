#include "passwordclipboard.h"

#include <QMimeData>

namespace zembrel {

void markSecret(QMimeData& data)
{
    // The mark KDE's Klipper and other clipboard managers read to leave an
    // entry out of their history.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
}

} // namespace zembrel
