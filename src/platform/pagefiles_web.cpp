#include "pagefiles.h"

#include <QFileInfo>

#include <emscripten.h>

// The page lists what it is still fetching in Module.zembrelComing, packs by
// their own names (zembrel-page.js).
// clang-format off
EM_JS(int, zembrel_page_still_brings, (const char* name), {
    const coming = Module["zembrelComing"];
    if (!coming)
        return 0;
    return coming.has(UTF8ToString(name)) ||
           [...coming].some((fetching) => fetching.endsWith(".tar.gz")) ? 1 : 0;
});
// clang-format on

namespace zembrel {

bool stillArriving(const QString& fileName, const QString& path)
{
    return !QFileInfo::exists(path) &&
           zembrel_page_still_brings(fileName.toUtf8().constData()) != 0;
}

} // namespace zembrel
