#include "sessionbus.h"

#include <QFileInfo>
#include <QtGlobal>

namespace zembrel {

namespace {

// Whether a D-Bus session bus is there to talk to: named in the environment,
// or at the user's runtime folder.
bool sessionBusRunning()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

} // namespace

void askForNoSessionBusUnlessRunning()
{
    // An address libdbus refuses at once, so that it never launches a bus;
    // programs started from here (the web browser) inherit it, and there was
    // no bus for them to find either.
    if (!sessionBusRunning())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace zembrel
