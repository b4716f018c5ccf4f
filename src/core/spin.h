#pragma once

#include <QList>
#include <QString>

#include "gamestate.h"
#include "scoring.h"

namespace zembrel {

// Spin frames shown per reel: cycles of frame 1 briefly, then frames 2 to 5.
inline constexpr int spinCycles = 10;
inline constexpr int spinFrames = 5;
inline constexpr qint32 luckyCode = 55; // "7"
inline constexpr qint32 nudgeThreshold = 700;

// What a spin asks of the window, step by step. A step that cannot be done
// throws Error; the spin ends there, and what was done before stays.
class SpinSurface
{
public:
    virtual ~SpinSurface() = default;

    virtual QString prePassword() const = 0;
    virtual void startSpinSound() = 0;
    virtual void loadSpinFrames() = 0;
    virtual void showVerdict(const QString& verdict) = 0;
    // Shows spin frame 1 to 5 on a reel. A paced frame stays for one frame
    // time; frame 1 is only flashed. False: the window is closing, stop now.
    virtual bool showSpinFrame(int reel, int frame, bool paced) = 0;
    virtual void showPassword(const QString& password) = 0;
    virtual void drawGlyph(int reel, qint32 code) = 0;
    virtual void appendCode(const QString& first, const QString& second, bool green) = 0;
    virtual void showScores(const QList<LabelUpdate>& updates) = 0;
    virtual void showNudge() = 0;
    virtual void startCelebration(int reel) = 0;
    virtual void clearCode() = 0;
};

// One spin: resets the score and the reel selection, judges the pre-password,
// fills the ten reels left to right (the pre-password's characters first,
// then random ones), scores the password, offers NUDGE above 700 and starts
// the celebration for the last reel that stopped on "7".
void runSpin(GameState& state, SpinSurface& surface);

} // namespace zembrel
