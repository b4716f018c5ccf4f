#pragma once

#include <array>

#include <QImage>
#include <QPoint>
#include <QString>

#include "assetcatalogue.h"

class QLabel;

namespace zembrel {

class LayoutScale;
class SoundPlayer;

// The three gold stars that rise from a reel that stopped on "7". The window
// owns the star elements and the timer; this class moves the stars, loads
// their pictures and plays the sound, and says when a tick ends the flight.
class StarFlight
{
public:
    // The stars in the order they move and load: the big one (Image3), the
    // middle one (Image4) and the small one (Image5).
    // They move and show their pictures through the window's layout scale.
    StarFlight(std::array<QLabel*, 3> stars, SoundPlayer* player, LayoutScale& layout);

    // Puts the stars 90 pixels above the reel's glyph point, starts the
    // sound and loads the gold pictures, see-through: the stars fly. Throws
    // Error when the sound or a picture cannot be had: the stars have moved,
    // those loaded before the failure show their new pictures, the rest keep
    // theirs, and a flight under way goes on from there.
    void start(int reelX, int reelY);

    // One step of the flight. True when the flight ended with it: the big or
    // the middle star reached the top edge, and all three are emptied.
    bool tick();

    // Started, and not yet ended by a tick.
    bool isFlying() const { return m_flying; }

    bool isTransparent(int star) const { return m_stars.at(star).transparent; }

private:
    struct Star
    {
        QLabel* label;
        QPoint step;
        Asset pictureFile;
        QImage picture;
        bool transparent = false;
    };

    void setTransparent(Star& star, bool on);
    void setPicture(Star& star, const QImage& picture);
    void show(const Star& star);

    std::array<Star, 3> m_stars;
    SoundPlayer* m_player;
    LayoutScale& m_layout;
    bool m_flying = false;
};

// The picture with every pixel of its bottom-left pixel's colour made fully
// transparent, so what lies beneath shows through there.
QImage withBottomLeftTransparent(const QImage& picture);

} // namespace zembrel
