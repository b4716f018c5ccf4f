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

void nudgeSource(ReelClickOutcome& outcome, const std::function<QChar()>& draw)
{
    GameState& state = outcome.afterClick;
    state.nudged = state.swapone;
    if (state.nudged == 0)
        return;

    const qint32 code = draw().unicode();
    state.spreel[state.nudged].value = code;
    outcome.redraw.append({state.nudged, code});
    outcome.password = state.spreel.text();
    // A nudge counts the new password's classes only; the spin's dictionary
    // bonus is not earned again.
    state.Score = 0;
    outcome.scores = Scores(outcome.password, state.Score);
    state.nudge = false;
    state.swapone = 0;
    outcome.hideNudge = true;
    outcome.sweepSound = true;
}

void swapSelected(ReelClickOutcome& outcome)
{
    GameState& state = outcome.afterClick;
    // Clicking the source again keeps it as the source.
    if (state.swapone == state.swaptwo)
        state.swaptwo = 0;
    if (state.swapone == 0 || state.swaptwo == 0)
        return;

    const int source = state.swapone;
    const int destination = state.swaptwo;
    std::swap(state.spreel[source].value, state.spreel[destination].value);
    outcome.redraw.append({source, state.spreel[source].value});
    outcome.redraw.append({destination, state.spreel[destination].value});
    outcome.password = state.spreel.text();
    state.swapone = 0;
    state.swaptwo = 0;
}

} // namespace

ReelClickOutcome reelClicked(const GameState& state, int reel, const std::function<QChar()>& draw)
{
    Q_ASSERT(reel >= 0 && reel <= reelCount);
    ReelClickOutcome outcome;
    outcome.afterChoice = state;
    select(outcome.afterChoice, reel);
    outcome.afterClick = outcome.afterChoice;
    if (outcome.afterClick.nudge)
        nudgeSource(outcome, draw);
    // After a completed nudge no source is left, so a click never both
    // nudges and swaps.
    swapSelected(outcome);
    return outcome;
}

void nudgeClicked(GameState& state)
{
    state.nudge = !state.nudge;
}

} // namespace zembrel
