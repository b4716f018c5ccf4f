#include "sounds.h"

#include <cmath>
#include <numbers>

namespace assetgen {

Track spinLoop()
{
    Track track(samplesFor(3.0));
    Noise noise(0x5eed0001);
    // Three reels' pawls clicking over their teeth at slightly different
    // rates, so that the ticks never quite line up.
    const double rates[] = {15, 17.5, 21};
    const double pitches[] = {1900, 2500, 1500};
    for (int reel = 0; reel < 3; ++reel) {
        for (double t = 0.01 * reel; t < 3.0; t += 1 / rates[reel]) {
            const double accent = (int(t * rates[reel]) % 4 == 0) ? 1.0 : 0.7;
            addTick(track, t, pitches[reel], 0.0035, accent, noise);
        }
    }
    // The drum's hum: a low note with a slow wobble, and a rumble of filtered noise.
    Resonator rumble(140, 2);
    for (int i = 0; i < int(track.size()); ++i) {
        const double t = double(i) / sampleRate;
        const double wobble = 1 + 0.2 * std::sin(2 * std::numbers::pi * 6 * t);
        track[i] += 0.05 * wobble * std::sin(2 * std::numbers::pi * 98 * t);
        track[i] += 0.6 * rumble.process(noise.next());
    }
    finish(track, 0.7, 0.02, 0.05);
    return track;
}

Track leverPull()
{
    Track track(samplesFor(0.5));
    Noise noise(0x5eed0002);
    // The ratchet quickens as the lever gathers speed.
    double t = 0.0;
    double gap = 0.045;
    for (int tooth = 0; t < 0.32; ++tooth) {
        addTick(track, t, 3000 - tooth * 60, 0.003, 0.6 + tooth * 0.04, noise);
        t += gap;
        gap *= 0.86;
    }
    // The clunk at the bottom: a thump falling in pitch and a short metal ring.
    const int start = samplesFor(0.34);
    Resonator knock(90, 1.5);
    for (int i = 0; start + i < int(track.size()); ++i) {
        const double s = double(i) / sampleRate;
        const double thump = std::exp(-s / 0.05);
        const double pitch = 70 + 50 * std::exp(-s / 0.03);
        track[start + i] += 1.4 * thump * std::sin(2 * std::numbers::pi * pitch * s);
        track[start + i] += 2.0 * knock.process(noise.next() * std::exp(-s / 0.012));
        track[start + i] += 0.25 * std::exp(-s / 0.04) * std::sin(2 * std::numbers::pi * 910 * s);
    }
    finish(track, 0.8, 0.003, 0.04);
    return track;
}

Track sweepTransition()
{
    Track track(samplesFor(0.6));
    Noise noise(0x5eed0003);
    Resonator band(300, 3);
    double phase = 0;
    for (int i = 0; i < int(track.size()); ++i) {
        const double t = double(i) / track.size();
        const double centre = 300 * std::pow(5000.0 / 300.0, t);
        band.tune(centre);
        // Swells to three quarters of the way, then falls away.
        const double swell = t < 0.75 ? std::sin(std::numbers::pi / 2 * t / 0.75)
                                      : std::cos(std::numbers::pi / 2 * (t - 0.75) / 0.25);
        phase += 2 * std::numbers::pi * (200 + 1000 * t * t) / sampleRate;
        track[i] = swell * (band.process(noise.next()) * 6 + 0.15 * std::sin(phase));
    }
    finish(track, 0.7, 0.01, 0.02);
    return track;
}

Track luckySeven()
{
    Track track(samplesFor(1.5));
    // C major up two octaves, then the top chord rings out.
    const double notes[] = {523.25, 659.26, 783.99, 1046.50, 1318.51, 1567.98, 2093.00};
    for (int i = 0; i < 7; ++i)
        addBell(track, i * 0.085, notes[i], 0.25, 0.5);
    for (double note : {1046.50, 1318.51, 1567.98, 2093.00})
        addBell(track, 0.66, note, 0.45, 0.35);
    finish(track, 0.75, 0.002, 0.12);
    return track;
}

} // namespace assetgen
