#include "pagealert.h"

namespace zembrel {

void alertThePage(const QString&) {}

} // namespace zembrel
