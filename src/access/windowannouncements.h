#pragma once

#include <QString>

class QWidget;

namespace zembrel {

struct ReelClickOutcome;

// Says text to assistive technology as the window's notification, which a
// screen reader reads out once, wherever its focus is.
void announce(QWidget* window, const QString& text);

// What a reel click is told as once it has done all it shows: a nudge, a
// swap, or a reel chosen as the source of a swap; empty when it did none.
// password is the final password as it then stands.
QString toldOfReelClick(const ReelClickOutcome& outcome, const QString& password);

} // namespace zembrel
