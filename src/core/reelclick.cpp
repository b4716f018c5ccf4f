#include "reelclick.h"

namespace zembrel {

namespace {

void select(GameState& state, int reel)
{
    if (reel == 0)
        return;
    // Before the first spin no reel shows a character, so none can be a source.
    if (state.spreel[reel].value != 0 && state.swapone == 0)
        state.swapone = reel;
    else
        state.swaptwo = reel;
}

void nudgeSource(GameState& state, ReelClickSurface& surface, const std::function<QChar()>& draw)
{
    state.nudged = state.swapone;
    if (state.nudged == 0)
        return;

    // Everything that can fail comes first: a glyph that cannot be loaded
    // leaves the reel, its picture, the password and the scores as they were.
    const qint32 code = draw().unicode();
    const std::unique_ptr<Glyph> glyph = surface.loadGlyph(code);
    ReelTable reels = state.spreel;
    reels[state.nudged].value = code;
    const QString password = reels.text();
    // A nudge counts the new password's classes only; the spin's dictionary
    // bonus is not earned again.
    qint32 score = 0;
    const QList<LabelUpdate> updates = Scores(password, score);

    state.spreel = reels;
    surface.drawGlyph(state.nudged, *glyph);
    surface.showPassword(password);
    state.Score = score;
    surface.showScores(updates);
    state.nudge = false;
    state.swapone = 0;
    surface.hideNudge();

    // The nudge is complete and spent by now: a sound that cannot be opened
    // is reported and takes nothing back.
    if (surface.sweepSoundExists())
        surface.playSweepSound();
}

void swapSelected(GameState& state, ReelClickSurface& surface)
{
    // Clicking the source again keeps it as the source.
    if (state.swapone == state.swaptwo)
        state.swaptwo = 0;
    if (state.swapone == 0 || state.swaptwo == 0)
        return;

    const int source = state.swapone;
    const int destination = state.swaptwo;
    const qint32 a = state.spreel[source].value;
    const qint32 b = state.spreel[destination].value;
    // Both pictures before any change, so a failed load never leaves one
    // character on two reels and the other lost.
    const std::unique_ptr<Glyph> glyphB = surface.loadGlyph(b);
    const std::unique_ptr<Glyph> glyphA = surface.loadGlyph(a);

    state.spreel[source].value = b;
    surface.drawGlyph(source, *glyphB);
    state.spreel[destination].value = a;
    surface.drawGlyph(destination, *glyphA);
    surface.showPassword(state.spreel.text());
    state.swapone = 0;
    state.swaptwo = 0;
}

} // namespace

void reelClicked(GameState& state, ReelClickSurface& surface, int reel,
                 const std::function<QChar()>& draw)
{
    Q_ASSERT(reel >= 0 && reel <= reelCount);
    select(state, reel);
    if (state.nudge)
        nudgeSource(state, surface, draw);
    // After a completed nudge no source is left, so a click never both
    // nudges and swaps.
    swapSelected(state, surface);
}

void nudgeClicked(GameState& state)
{
    state.nudge = !state.nudge;
}

} // namespace zembrel
