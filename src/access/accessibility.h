#pragma once

namespace zembrel {

// What assistive technology (screen readers, switch access, voice control)
// is told of the window, beyond what Qt tells of its own widgets.
//
// Pictures that are only decoration, the hidden button that the lever alone
// may press and the mock code that runs during a spin are hidden: a widget
// whose layout sets the dynamic property "decorative" to true is offered as
// blank space (AT-SPI's "filler", which screen readers pass over) with no
// name and no action; while a pull plays it tells nothing (PullHold).
//
// The lever, the password and the status strip are ClickLabels: each offers
// one action that clicks it, named by the dynamic property "accessibleAction"
// ("Press" without it); one with the property "link" set is a link. The reel
// window offers its reels instead (reelparts.h).
//
// In a window with an InputGate, the window is a frame that says things
// (windowannouncements.h), and no action, no press of a push button and no
// text written into a field gets past the gate: while it is shut the
// elements offer no action at all.
// Call once before the first window is shown; further calls do nothing.
void installAccessibility();

} // namespace zembrel
