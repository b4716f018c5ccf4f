#pragma once

#include <thread>

class QWidget;

namespace zembrel {

// Reading the system's font configuration is a good part of the program's
// start. This reads it on a second thread while the application connects to
// the display; wait() must come before the first use of a font. Where fonts
// are not configured by fontconfig it does nothing.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void wait();

private:
    std::thread m_thread;
};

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

} // namespace zembrel
