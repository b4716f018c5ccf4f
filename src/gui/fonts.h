#pragma once

namespace zembrel {

// Makes the window's faces available: "Tahoma" from the clone that Wine's font
// package ships, "Segoe UI" through Lato, the installed face whose text widths
// come closest. A missing face falls back to the system's sans face.
void installFonts();

} // namespace zembrel
