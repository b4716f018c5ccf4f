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

// Played after a nudge when the file is there; a missing file is no error.
inline const QString sweepSoundFile = QStringLiteral("sweep-transition.wav");

// A glyph picture the window has loaded but not yet shown. The window keeps
// its own kind of picture behind it; the rules only hold it until it is drawn.
class Glyph
{
public:
    virtual ~Glyph() = default;
};

// What clicks on the reel window ask of the window. loadGlyph and playSound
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
    virtual bool fileExists(const QString& fileName) const = 0;
    // Opens the sound on the media player and starts it.
    virtual void playSound(const QString& fileName) = 0;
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
