#include "sessionbus.h"

namespace zembrel {

void askForNoSessionBusUnlessRunning()
{
    // No D-Bus here: nothing would start a bus.
}

} // namespace zembrel
