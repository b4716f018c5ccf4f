#pragma once

#include <Qt>

class QWidget;

namespace zembrel {

// A window layout gives each element's face in its font and the size in
// pixels in a "pixelSize" property, since a layout's fonts hold points only.
// Sets those sizes on the window's elements.
void applyPixelSizes(QWidget* window);

// What both windows share once their layout is set up: the pixel sizes, a
// title bar with the system menu, minimise, maximise and close, "Segoe UI"
// at 12 pixels, the colours of the standard light scheme whatever the
// desktop's, and the button face behind everything. kind is Qt::Window or
// Qt::Dialog.
void applyFormLook(QWidget* window, Qt::WindowType kind);

} // namespace zembrel
