#include "reelclickcommit.h"

#include <vector>

#include <QImage>

#include "gamestate.h"
#include "pullscreen.h"
#include "reelclick.h"

namespace zembrel {

void ReelClickCommit::commit(const ReelClickOutcome& outcome, GameState& state)
{
    state = outcome.afterChoice;
    std::vector<QImage> glyphs;
    for (const ReelRedraw& redraw : outcome.redraw)
        glyphs.push_back(m_screen.glyphPicture(redraw.code));

    state = outcome.afterClick;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        m_screen.showGlyph(outcome.redraw[i].reel, glyphs[i], state);
    if (!outcome.password.isNull())
        m_screen.showPassword(outcome.password);
    if (!outcome.scores.isEmpty())
        m_screen.showScores(outcome.scores);
    if (outcome.hideNudge)
        m_screen.hideNudge();
    if (m_shown)
        m_shown(outcome);
    // The nudge is complete and spent by now: a sound that cannot be opened
    // takes nothing back.
    if (outcome.sweepSound)
        m_screen.playSweep();
}

} // namespace zembrel
