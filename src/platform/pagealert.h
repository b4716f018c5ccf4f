#pragma once

#include <QString>

namespace zembrel {

// In the browser, the error box's text is also put in the page as an alert,
// where a screen reader reads it out and a test reads it back: the window's
// own text is pixels only there. The desktop's error box is a window of its
// own that screen readers already reach: there it does nothing.
void alertThePage(const QString& text);

} // namespace zembrel
