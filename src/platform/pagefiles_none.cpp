#include "pagefiles.h"

namespace zembrel {

bool stillArriving(const QString&)
{
    return false;
}

} // namespace zembrel
