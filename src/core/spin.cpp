/*
 * Plays one spin through the surface: each reel is animated, then given its character, and scoring
 * waits for the last one. A false from any frame ends the spin at once, skipping the scores and
 * clearCode, while reels already filled keep their values in state.
 */
#include "spin.h"

#include "dictionary.h"
#include "randomchar.h"

namespace zembrel {

namespace {

bool animateReel(SpinSurface& surface, int reel)
{
    // Ten cycles of four paced frames keep a reel turning for 40 frame times.
    for (int cycle = 0; cycle < spinCycles; ++cycle) {
        if (!surface.showSpinFrame(reel, 1, false))
            return false;
        for (int frame = 2; frame <= spinFrames; ++frame) {
            if (!surface.showSpinFrame(reel, frame, true))
                return false;
        }
    }
    return true;
}

} // namespace

void runSpin(GameState& state, SpinSurface& surface)
{
    state.swapone = 0;
    state.swaptwo = 0;
    state.Score = 0;
    surface.showPassword(QString());
    surface.startSpinSound();
    surface.loadSpinFrames();

    int cdisplayline = 1;
    const QString prePassword = surface.prePassword();
    surface.showVerdict(dictionaryVerdict(prePassword, state.Score));

    QString password;
    state.luckyseven = 0;
    for (int i = 1; i <= reelCount; ++i) {
        if (!animateReel(surface, i))
            return;

        // With "ABC", reel 3 takes index 2 and reel 4 is random; characters past reelCount go
        // unused.
        const QChar aletter = i > prePassword.size() ? randomPasschar() : prePassword[i - 1];
        state.spreel[i].value = aletter.unicode();
        password.append(aletter);
        surface.showPassword(password);
        if (state.spreel[i].value == luckyCode)
            state.luckyseven = i;
        surface.drawGlyph(i, state.spreel[i].value);

        const bool green = state.randcolor;
        state.randcolor = !state.randcolor;
        // Reel 1 takes entries 0 and 1, reel 2 takes 2 and 3, so MyArray must hold two per reel.
        surface.appendCode(QString::fromLatin1(MyArray[cdisplayline - 1]),
                           QString::fromLatin1(MyArray[cdisplayline]), green);
        cdisplayline += 2;
    }

    surface.showScores(Scores(password, state.Score));
    if (state.Score > nudgeThreshold)
        surface.showNudge();
    // Reels count from 1, so 0 can mean no seven.
    if (state.luckyseven != 0)
        surface.startCelebration(state.luckyseven);
    surface.clearCode();
}

} // namespace zembrel
