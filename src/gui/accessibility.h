#pragma once

namespace zembrel {

// Hides the pictures that are only decoration from screen readers. A widget
// whose layout sets the dynamic property "decorative" to true is offered to
// assistive technology as blank space (AT-SPI's "filler", which screen
// readers pass over) with no name, instead of as an unnamed image.
// Call once before the first window is shown; further calls do nothing.
void installAccessibility();

} // namespace zembrel
