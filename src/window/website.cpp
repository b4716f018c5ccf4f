/*
 * Turns the build's UTF-8 address into a QUrl for openInBrowser.
 */
#include "website.h"

#include <QUrl>

#include "browserlink.h"

namespace zembrel {

void openWebSite()
{
    openInBrowser(QUrl(QString::fromUtf8(ZEMBREL_WEBSITE)));
}

} // namespace zembrel
