#include "website.h"

#include <QDesktopServices>
#include <QUrl>

namespace zembrel {

void openWebSite()
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(ZEMBREL_WEBSITE)));
}

} // namespace zembrel
