#pragma once

#include "synth.h"

namespace assetgen {

// About 3 s of reel ticks over the hum of the drum, for the spin.
Track spinLoop();

// About 0.5 s: the ratchet of the lever going down and the clunk at its end.
Track leverPull();

// About 0.6 s: a rising whoosh for the nudge.
Track sweepTransition();

// About 1.5 s: a bright rising arpeggio ending on a chord, for a lucky seven.
Track luckySeven();

} // namespace assetgen
