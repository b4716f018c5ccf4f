#include "pagefiles.h"

namespace zembrel {

bool stillArriving(const QString&, const QString&)
{
    return false;
}

} // namespace zembrel
