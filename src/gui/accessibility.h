#pragma once

#include <functional>

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace zembrel {

class ClickLabel;

// What assistive technology (screen readers, switch access, voice control)
// is told of the window, beyond what Qt tells of its own widgets.
//
// Pictures that are only decoration, the hidden button that the lever alone
// may press and the mock code that runs during a spin are hidden: a widget
// whose layout sets the dynamic property "decorative" to true is offered as
// blank space (AT-SPI's "filler", which screen readers pass over) with no
// name, no action and no events.
//
// The lever, the password and the status strip are ClickLabels: each offers
// one action that clicks it, named by the dynamic property "accessibleAction"
// ("Press" without it); one with the property "link" set is a link.
//
// In a window with an InputGate, the window is a frame, and no action, no
// press of a push button and no text written into a field gets past the
// gate: while it is shut the elements offer no action at all.
// Call once before the first window is shown; further calls do nothing.
void installAccessibility();

// The reels inside the reel window: ten buttons that stay down, "Reel 1" to
// "Reel 10" (check boxes to assistive technology), whose press clicks the
// reel and which are checked while the reel is chosen as the source of a swap.
struct ReelParts
{
    int count = 0;
    // Reel r's click band, in the reel window's own coordinates, 1 <= r <= count.
    std::function<QRect(int reel)> band;
    std::function<bool(int reel)> chosen;
};
void setReelParts(ClickLabel* reelWindow, ReelParts parts);
// Tells assistive technology of the reels whose choice changed since it was last told.
void reelChoicesChanged(ClickLabel* reelWindow);

// While held, the label's changes of text are not told; released, it tells
// its text once, changed or not. The reels' stops fill the password a
// character at a time, and a listener wants the outcome once, not ten drafts.
void holdTextChanges(QLabel* label);
void releaseTextChanges(QLabel* label);

// Says text to assistive technology as the window's notification, which a
// screen reader reads out once, wherever its focus is.
void announce(QWidget* window, const QString& text);

// Adds note to the field's accessible description, where a screen reader
// reads it, until the field's text next changes.
void noteOnField(QLineEdit* field, const QString& note);

} // namespace zembrel
