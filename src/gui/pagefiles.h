#pragma once

#include <QString>

namespace zembrel {

// In the browser, the page fetches some asset files after the window has
// opened and writes them into the asset folder as they come. Whether the file
// of that name is still on its way; never, outside the browser.
bool pageStillBrings(const QString& fileName);

} // namespace zembrel
