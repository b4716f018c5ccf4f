#pragma once

#include <QByteArray>

#include <vector>

namespace assetgen {

inline constexpr int sampleRate = 44100;

// A mono sound being mixed, in samples of nominal range -1 to 1.
using Track = std::vector<double>;

inline int samplesFor(double seconds)
{
    return int(seconds * sampleRate + 0.5);
}

// A repeatable white-noise source (xorshift), the same numbers every run.
class Noise
{
public:
    explicit Noise(quint32 seed) : m_state(seed ? seed : 1) {}
    double next(); // uniform in -1 to 1

private:
    quint32 m_state;
};

// A two-pole resonator: rings at `frequency` when struck, a filter for noise.
class Resonator
{
public:
    Resonator(double frequency, double q);
    void tune(double frequency);
    double process(double input);

private:
    double m_q;
    double m_b1 = 0, m_b2 = 0, m_gain = 0;
    double m_y1 = 0, m_y2 = 0;
};

// Adds a struck, decaying click of noise through a resonator at `start` seconds.
void addTick(Track& track, double start, double frequency, double decaySeconds, double level,
             Noise& noise);

// Adds a sine tone with a few harmonics, quick attack and exponential decay.
void addBell(Track& track, double start, double frequency, double decaySeconds, double level);

// Scales the track to a peak of `peak` and fades its ends so that it starts
// and stops at silence without a click.
void finish(Track& track, double peak, double fadeInSeconds, double fadeOutSeconds);

// A PCM wave file: 16-bit mono at 44.1 kHz.
QByteArray wav16(const Track& track);

} // namespace assetgen
