/*
 * Answers at once with nothing to wait for: `arrived` is dropped and never called.
 */
#include "pagefiles.h"

namespace zembrel {

bool stillArriving(const QString&, const QString&)
{
    return false;
}

int pictureSetHere(int wanted)
{
    return wanted;
}

void whenPictureSetArrives(QObject*, std::function<void()>) {}

} // namespace zembrel
