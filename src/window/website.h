#pragma once

namespace zembrel {

// Opens the program's home page, set at build time by ZEMBREL_WEBSITE, with
// the desktop's handler for web addresses (in the browser, a new tab without
// an opener). Whether that works is the desktop's business: nothing is
// reported here.
void openWebSite();

} // namespace zembrel
