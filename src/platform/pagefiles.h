#pragma once

#include <functional>

#include <QString>

class QObject;

namespace zembrel {

// In the browser, the page fetches some asset files after the window has
// opened and writes them into the asset folder as they come. Whether the file
// of that name, at that path, is not there yet but may still come: the page
// is fetching it, or a pack of files is on its way. The desktop has every file from the
// start, or never: there the answer is always no, the file is as ready as it
// will be.
bool stillArriving(const QString& fileName, const QString& path);

// The set of pictures to draw from for a screen that wants the set `wanted`
// (1: the pictures drawn at their size, 2: at twice it). The desktop has both.
// The page brings the set for the pixel ratio it opened at, and the other one
// once the ratio changes (a zoom, another screen): until that has all come,
// the answer is the set it has.
int pictureSetHere(int wanted);

// Calls `arrived` later, in the program's own loop, each time the page has
// brought another set of pictures, while `context` lives. The desktop brings
// none.
void whenPictureSetArrives(QObject* context, std::function<void()> arrived);

} // namespace zembrel
