#pragma once

class QWidget;

namespace zembrel {

// Shows the program's first window at its own size: on the desktop with its
// frame, in the browser as the page's window, without one.
void showFirstWindow(QWidget& window);

// Whether the window is kept centred at every fit: in the page, which it
// fills as the page's own window, with nothing to move it by. On the desktop
// the user places it.
bool windowKeptCentred();

} // namespace zembrel
