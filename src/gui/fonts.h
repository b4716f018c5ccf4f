#pragma once

#include <Qt>

class QWidget;

namespace zembrel {

// Makes the window's faces available: "Tahoma" from the clone that Wine's font
// package ships, "Segoe UI" through Lato, the installed face whose text widths
// come closest. A missing face falls back to the system's sans face. The
// program's own default is "Segoe UI" at 12 pixels, as on Windows, which the
// message boxes use too.
void installFonts();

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
