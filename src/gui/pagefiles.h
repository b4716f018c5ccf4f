#pragma once

#include <QString>

namespace zembrel {

// In the browser, the page fetches some asset files after the window has
// opened and writes them into the asset folder as they come. Whether the file
// of that name, not there yet, may still come: it is one the page is fetching,
// or a pack of files is on its way. Never, outside the browser.
bool pageStillBrings(const QString& fileName);

} // namespace zembrel
