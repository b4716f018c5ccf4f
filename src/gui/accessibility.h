#pragma once

namespace zembrel {

// Hides what a user never works with from screen readers: pictures that are
// only decoration, and the hidden button that the lever alone may press. A
// widget whose layout sets the dynamic property "decorative" to true is
// offered to assistive technology as blank space (AT-SPI's "filler", which
// screen readers pass over) with no name and no action.
// Call once before the first window is shown; further calls do nothing.
void installAccessibility();

} // namespace zembrel
