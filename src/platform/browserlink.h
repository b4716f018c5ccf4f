#pragma once

class QUrl;

namespace zembrel {

// Opens a web address with the desktop's handler for it; in the browser, in
// a new tab that cannot reach back into the program's page (no opener, no
// referrer).
void openInBrowser(const QUrl& url);

} // namespace zembrel
