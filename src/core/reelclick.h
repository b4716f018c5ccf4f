#pragma once

#include <functional>
#include <memory>

#include <QChar>
#include <QList>
#include <QString>

#include "gamestate.h"
#include "randomchar.h"
#include "scoring.h"

namespace zembrel {

// A glyph picture the window has loaded but not yet shown. The window keeps
// its own kind of picture behind it; the rules only hold it until it is drawn.
class Glyph
{
public:
    virtual ~Glyph() = default;
};

// What clicks on the reel window ask of the window. loadGlyph and playSweepSound
// throw Error when their file cannot be had; the other steps cannot fail, so a
// click changes nothing until every picture it needs is in hand.
class ReelClickSurface
{
public:
    virtual ~ReelClickSurface() = default;

    virtual std::unique_ptr<Glyph> loadGlyph(qint32 code) = 0;
    virtual void drawGlyph(int reel, const Glyph& glyph) = 0;
    virtual void showPassword(const QString& password) = 0;
    virtual void showScores(const QList<LabelUpdate>& updates) = 0;
    virtual void hideNudge() = 0;
    // The sweep sound that follows a nudge: whether its file is there (a
    // missing one is no error), and opening it on the media player and
    // starting it.
    virtual bool sweepSoundExists() const = 0;
    virtual void playSweepSound() = 0;
};

// A click on the reel window in the band of reel 1 to 10, or in no band (0).
// In order: the click selects a source, or else a destination; an armed nudge
// re-rolls the source, rescores the password and is spent; a source and a
// destination swap their characters. A swap or nudge whose glyph cannot be
// loaded changes no reel, no text and no score: the selections stay set and an
// armed nudge stays armed, so the next click tries again.
void reelClicked(GameState& state, ReelClickSurface& surface, int reel,
                 const std::function<QChar()>& draw = randomPasschar);

// NUDGE arms the nudge, or disarms it when armed; the button looks the same.
void nudgeClicked(GameState& state);

} // namespace zembrel
