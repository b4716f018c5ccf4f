/*
 * Mixes synthetic sounds into a buffer whose length the caller has fixed, then levels the mix and
 * encodes it as a wave file. Ticks and bells add to the samples already there, so they may
 * overlap, and they are cut off at the track's end. Levelling measures the whole mix, so it
 * belongs after the last sound is added.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "littleendian.h"

using zembrel::putU16;
using zembrel::putU32;

namespace assetgen {

double Noise::next()
{
    // A zero state would stay zero for good, which is why the constructor replaces a zero seed.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state / 2147483647.5 - 1.0;
}

Resonator::Resonator(double frequency, double q) : m_q(q)
{
    tune(frequency);
}

void Resonator::tune(double frequency)
{
    // The pole radius: nearer 1 rings longer. At 1900 Hz and a q of 9 it is about 0.985. The past
    // outputs are left alone, so a sweep can retune at every sample without restarting the filter.
    const double r = std::exp(-std::numbers::pi * frequency / (m_q * sampleRate));
    m_b1 = 2 * r * std::cos(2 * std::numbers::pi * frequency / sampleRate);
    m_b2 = -r * r;
    m_gain = 1 - r;
}

double Resonator::process(double input)
{
    const double y = m_gain * input + m_b1 * m_y1 + m_b2 * m_y2;
    m_y2 = m_y1;
    m_y1 = y;
    return y;
}

void addTick(Track& track, double start, double frequency, double decaySeconds, double level,
             Noise& noise)
{
    Resonator body(frequency, 9);
    const int first = samplesFor(start);
    // After seven decay times the envelope is below a thousandth; 0.0035 s gives 1080 samples.
    const int length = samplesFor(decaySeconds * 7);
    for (int i = 0; i < length && first + i < int(track.size()); ++i) {
        const double envelope = std::exp(-i / (decaySeconds * sampleRate));
        track[first + i] += level * body.process(noise.next() * envelope);
    }
}

void addBell(Track& track, double start, double frequency, double decaySeconds, double level)
{
    const int first = samplesFor(start);
    const int attack = samplesFor(0.004);
    for (int i = 0; first + i < int(track.size()); ++i) {
        const double t = double(i) / sampleRate;
        const double envelope = std::min(1.0, double(i) / attack) * std::exp(-t / decaySeconds);
        // The envelope is also zero at the very first sample, so the test must wait until the
        // attack is over.
        if (envelope < 1e-4 && i > attack)
            break;
        const double phase = 2 * std::numbers::pi * frequency * t;
        // The upper partials die away faster, as on a struck bar.
        const double tone = std::sin(phase) + 0.45 * std::exp(-t * 6) * std::sin(2 * phase) +
                            0.2 * std::exp(-t * 12) * std::sin(3 * phase);
        track[first + i] += level * envelope * tone;
    }
}

void finish(Track& track, double peak, double fadeInSeconds, double fadeOutSeconds)
{
    double loudest = 0;
    for (double s : track)
        loudest = std::max(loudest, std::abs(s));
    // A silent track keeps a gain of zero instead of dividing by zero.
    const double gain = loudest > 0 ? peak / loudest : 0;
    const int fadeIn = samplesFor(fadeInSeconds);
    const int fadeOut = samplesFor(fadeOutSeconds);
    const int n = int(track.size());
    for (int i = 0; i < n; ++i) {
        double g = gain;
        if (i < fadeIn)
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / fadeIn);
        // Counting from n - 1 makes the last sample exactly zero. Where the fades overlap, both
        // apply.
        if (i >= n - fadeOut)
            g *= 0.5 - 0.5 * std::cos(std::numbers::pi * (n - 1 - i) / fadeOut);
        track[i] *= g;
    }
}

QByteArray wav16(const Track& track)
{
    const quint32 dataBytes = quint32(track.size()) * 2;
    QByteArray bytes;
    bytes.reserve(int(44 + dataBytes));
    bytes.append("RIFF");
    // The RIFF size leaves out its own eight-byte chunk header: 44 - 8 = 36.
    putU32(bytes, 36 + dataBytes);
    bytes.append("WAVEfmt ");
    putU32(bytes, 16);
    putU16(bytes, 1); // PCM
    putU16(bytes, 1); // mono
    putU32(bytes, sampleRate);
    putU32(bytes, sampleRate * 2);
    putU16(bytes, 2);
    putU16(bytes, 16);
    bytes.append("data");
    putU32(bytes, dataBytes);
    for (double s : track) {
        // Clamping first keeps an overshoot from wrapping to the opposite sign in 16 bits.
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767);
        putU16(bytes, quint16(qint16(v)));
    }
    return bytes;
}

} // namespace assetgen
