#pragma once

#include <functional>

#include <QChar>
#include <QList>
#include <QString>

#include "gamestate.h"
#include "randomchar.h"
#include "scoring.h"

namespace zembrel {

// A reel whose glyph changes, and the character it shows from then on.
struct ReelRedraw
{
    int reel;
    qint32 code;

    friend bool operator==(const ReelRedraw&, const ReelRedraw&) = default;
};

// What a click on the reel window does, for the window to show. The window
// loads the glyphs of `redraw` first: when one cannot be had it keeps
// `afterChoice` and changes nothing else, so the next click tries again. Else
// it takes `afterClick`, draws the glyphs in order and shows the rest.
struct ReelClickOutcome
{
    GameState afterChoice;     // the machine with the reel the click chose, and nothing more
    GameState afterClick;      // the machine once the click is done
    QList<ReelRedraw> redraw;  // in the order they are drawn
    QString password;          // Label1's new text; null when it stays
    QList<LabelUpdate> scores; // the score box's captions, when rescored
    bool hideNudge = false;    // the nudge was spent
    bool sweepSound = false;   // the sweep sound follows, when its file is there

    friend bool operator==(const ReelClickOutcome&, const ReelClickOutcome&) = default;
};

// A click on the reel window in the band of reel 1 to 10, or in no band (0).
// In order: the click selects a source, or else a destination; an armed nudge
// re-rolls the source, rescores the password and is spent; a source and a
// destination swap their characters.
ReelClickOutcome reelClicked(const GameState& state, int reel,
                             const std::function<QChar()>& draw = randomPasschar);

// NUDGE arms the nudge, or disarms it when armed; the button looks the same.
void nudgeClicked(GameState& state);

} // namespace zembrel
