#pragma once

namespace zembrel {

// Makes the window's faces available: "Tahoma" from the clone that Wine's font
// package ships, "Segoe UI" through Lato, the installed face whose text widths
// come closest. A missing face falls back to the system's sans face. The
// program's own default is "Segoe UI" at 12 pixels, as on Windows, which the
// message boxes use too.
void installFonts();

// Adds the faces the system lacks, as each platform finds them: one backend
// for each.
void addPlatformFaces();

} // namespace zembrel
