#include "pagecontrols.h"

namespace zembrel {

void offerControlsToPage(QWidget*) {}

} // namespace zembrel
