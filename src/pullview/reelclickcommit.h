#pragma once

#include <functional>
#include <utility>

namespace zembrel {

struct GameState;
class PullScreen;
struct ReelClickOutcome;

// Takes a reel click's outcome into the machine and onto the screen, in two
// phases: the glyphs it redraws are loaded first, and when one cannot be had
// only the reel the click chose counts, nothing else changes, and the next
// click tries again. Once all are loaded the machine takes the whole outcome
// and the screen shows it.
class ReelClickCommit
{
public:
    // shown hears of each outcome once it shows, before the sound that may follow.
    ReelClickCommit(PullScreen& screen, std::function<void(const ReelClickOutcome&)> shown)
        : m_screen(screen), m_shown(std::move(shown))
    {
    }

    // Throws Error when a glyph or the sweep sound cannot be had; state then
    // holds what the click did up to there.
    void commit(const ReelClickOutcome& outcome, GameState& state);

private:
    PullScreen& m_screen;
    std::function<void(const ReelClickOutcome&)> m_shown;
};

} // namespace zembrel
