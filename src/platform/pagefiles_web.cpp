#include "pagefiles.h"

#include <utility>
#include <vector>

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <emscripten.h>
#include <emscripten/bind.h>

// The page lists what it is still fetching in Module.zembrelComing, packs by
// their own names, and the sets of pictures it has brought whole, or is
// bringing for the ratio it opened at, in Module.zembrelPictureSets ("1x",
// "2x"); zembrel-page.js.
// clang-format off
EM_JS(int, zembrel_page_still_brings, (const char* name), {
    const coming = Module["zembrelComing"];
    if (!coming)
        return 0;
    return coming.has(UTF8ToString(name)) ||
           [...coming].some((fetching) => fetching.endsWith(".tar.gz")) ? 1 : 0;
});

EM_JS(int, zembrel_page_has_picture_set, (int set), {
    const sets = Module["zembrelPictureSets"];
    return !sets || sets.has(set + "x") ? 1 : 0;
});
// clang-format on

namespace zembrel {

namespace {

struct Listener
{
    QPointer<QObject> context;
    std::function<void()> arrived;
};

std::vector<Listener>& listeners()
{
    static std::vector<Listener> all;
    return all;
}

// The page calls it once it has written another set of pictures.
void pictureSetArrived()
{
    for (const Listener& listener : listeners()) {
        if (listener.context)
            QMetaObject::invokeMethod(listener.context, listener.arrived, Qt::QueuedConnection);
    }
}

} // namespace

bool stillArriving(const QString& fileName, const QString& path)
{
    return !QFileInfo::exists(path) &&
           zembrel_page_still_brings(fileName.toUtf8().constData()) != 0;
}

int pictureSetHere(int wanted)
{
    if (zembrel_page_has_picture_set(wanted) != 0)
        return wanted;
    // The page opened with one set and always has it.
    return wanted == 2 ? 1 : 2;
}

void whenPictureSetArrives(QObject* context, std::function<void()> arrived)
{
    listeners().push_back({context, std::move(arrived)});
}

} // namespace zembrel

EMSCRIPTEN_BINDINGS(zembrel_pagefiles)
{
    emscripten::function("zembrelPictureSetArrived", &zembrel::pictureSetArrived);
}
