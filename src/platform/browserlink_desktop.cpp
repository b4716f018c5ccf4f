/*
 * Hands the address to QDesktopServices, which passes it to the desktop's handler.
 */
#include "browserlink.h"

#include <QDesktopServices>
#include <QUrl>

namespace zembrel {

void openInBrowser(const QUrl& url)
{
    QDesktopServices::openUrl(url);
}

} // namespace zembrel
