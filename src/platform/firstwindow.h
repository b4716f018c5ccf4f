#pragma once

#include <functional>

class QWidget;

namespace zembrel {

// Shows the program's first window at its own size: on the desktop with its
// frame, in the browser as the page's window, without one.
void showFirstWindow(QWidget& window);

// Whether the window is kept centred at every fit: in the page, which it
// fills as the page's own window, with nothing to move it by. On the desktop
// the user places it.
bool windowKeptCentred();

// Shows a window beside the active one that is not meant to take the keyboard (a
// hint under the field): in the page, Qt moves the page's keyboard focus to its
// canvas, away from where the field's typing arrives, so it is given back at once.
// On the desktop the window system keeps it where it was.
void showKeepingKeyboard(const std::function<void()>& show);

} // namespace zembrel
