#pragma once

class QPalette;

namespace zembrel {

// The colours of Windows' standard light scheme, which the windows keep
// whatever scheme the desktop runs. Their pictures stand on its button-face
// grey of 240, and the layout's texts and the status strip's blue were chosen
// against it: on a dark scheme the pictures would sit in light boxes.
QPalette standardScheme();

} // namespace zembrel
