#pragma once

#include <QString>

namespace zembrel {

// In the browser, the page fetches some asset files after the window has
// opened and writes them into the asset folder as they come. Whether the file
// of that name, at that path, is not there yet but may still come: the page
// is fetching it, or a pack of files is on its way. The desktop has every file from the
// start, or never: there the answer is always no, the file is as ready as it
// will be.
bool stillArriving(const QString& fileName, const QString& path);

} // namespace zembrel
