#pragma once

class QWidget;

namespace zembrel {

// In the browser the window is pixels on a canvas, which screen readers and the
// keyboard's Tab cannot enter: the page is given an element of its own for each
// control of the window that a user acts on or reads, named and laid over it,
// from the window's accessible interfaces. Acting on one (a click, Enter or Space,
// a screen reader's action, typing into the field's) acts through its interface,
// as a screen reader does on the desktop. Elsewhere the platform reads the
// interfaces itself, and this does nothing.
void offerControlsToPage(QWidget* window);

} // namespace zembrel
