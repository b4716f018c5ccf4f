#pragma once

namespace zembrel {

// Where no session bus runs, libdbus would start one for the program the
// first time Qt's screen reader bridge looks for it, and that bus would stay
// behind after the program ends. A session without a bus has no screen
// reader listening either, so the program asks for no bus at all. Call
// before the application object is made.
void askForNoSessionBusUnlessRunning();

} // namespace zembrel
