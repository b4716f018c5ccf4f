#pragma once

#include <QString>

namespace zembrel {

// Whether all a pull of prePassword needs is there. The browser's page brings
// the list of common passwords and the glyphs of most letters after the
// window; until those the pull needs have come, the lever does nothing, as
// while the machine is busy. Once the list is there it is loaded, once;
// throws Error when it cannot be read.
bool readyToPull(const QString& prePassword, qreal pictureRatio);

} // namespace zembrel
