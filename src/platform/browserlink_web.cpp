#include "browserlink.h"

#include <QUrl>

#include <emscripten/val.h>

namespace zembrel {

void openInBrowser(const QUrl& url)
{
    // Qt's own opening keeps window.opener, which lets the new tab navigate
    // this one.
    emscripten::val::global("window").call<emscripten::val>(
        "open", url.toString(QUrl::FullyEncoded).toStdString(), std::string("_blank"),
        std::string("noopener,noreferrer"));
}

} // namespace zembrel
