#pragma once

#include <chrono>
#include <functional>
#include <variant>

#include <QList>
#include <QString>

#include "gamestate.h"
#include "randomchar.h"
#include "scoring.h"

namespace zembrel {

// Spin frames shown per reel: cycles of frame 1 briefly, then frames 2 to 5.
inline constexpr int spinCycles = 10;
inline constexpr int spinFrames = 5;
inline constexpr qint32 luckyCode = 55; // "7"
inline constexpr qint32 nudgeThreshold = 700;

// The pace of a pull. Each of spin frames 2 to 5 stays for one frame time and
// frame 1 is only flashed, so a reel turns for 40 frame times: a whole spin
// takes three seconds. The lever rests 70 ms on each of its first three frames.
inline constexpr std::chrono::microseconds spinFrameTime{7500};
inline constexpr std::chrono::milliseconds leverFrameTime{70};

// What the window does at one moment of a pull. A step that shows a picture or
// plays a sound loads it when it is due; one that cannot be had ends the pull
// there.
namespace step {
// Played by the second sound path when its file is there; silent otherwise.
struct LeverSound
{
    friend bool operator==(const LeverSound&, const LeverSound&) = default;
};
struct LeverFrame
{
    int pose; // 1, at rest, to 4, all the way down
    friend bool operator==(const LeverFrame&, const LeverFrame&) = default;
};
// The nudge is disarmed and the five score labels emptied.
struct Disarm
{
    friend bool operator==(const Disarm&, const Disarm&) = default;
};
struct ShowCode
{
    friend bool operator==(const ShowCode&, const ShowCode&) = default;
};
// Score and the reel selection go back to 0; the final password is emptied.
struct SpinStart
{
    friend bool operator==(const SpinStart&, const SpinStart&) = default;
};
// Opened on the media player, which stops what it played, and started.
struct SpinSound
{
    friend bool operator==(const SpinSound&, const SpinSound&) = default;
};
struct LoadSpinFrame
{
    int frame; // 1 to 5
    friend bool operator==(const LoadSpinFrame&, const LoadSpinFrame&) = default;
};
// Label3's text, with Score after the dictionary check; no reel is lucky yet.
struct Verdict
{
    QString text;
    qint32 Score;
    friend bool operator==(const Verdict&, const Verdict&) = default;
};
struct SpinFrame
{
    int reel;
    int frame; // 1 to 5
    friend bool operator==(const SpinFrame&, const SpinFrame&) = default;
};
// The reel takes its character; the final password shows the reels so far.
struct ReelStop
{
    int reel;
    qint32 code;
    QString password;
    friend bool operator==(const ReelStop&, const ReelStop&) = default;
};
// The reel shows its character's glyph.
struct Glyph
{
    int reel;
    qint32 code;
    friend bool operator==(const Glyph&, const Glyph&) = default;
};
// Two lines of mock code in one colour; randcolor turns to the other.
struct Code
{
    QString first;
    QString second;
    bool green;
    friend bool operator==(const Code&, const Code&) = default;
};
struct ShowScores
{
    QList<LabelUpdate> labels;
    qint32 Score;
    friend bool operator==(const ShowScores&, const ShowScores&) = default;
};
struct ShowNudge
{
    friend bool operator==(const ShowNudge&, const ShowNudge&) = default;
};
struct Celebrate
{
    int reel;
    friend bool operator==(const Celebrate&, const Celebrate&) = default;
};
struct ClearCode
{
    friend bool operator==(const ClearCode&, const ClearCode&) = default;
};
struct HideCode
{
    friend bool operator==(const HideCode&, const HideCode&) = default;
};
} // namespace step

using PullAction =
    std::variant<step::LeverSound, step::LeverFrame, step::Disarm, step::ShowCode, step::SpinStart,
                 step::SpinSound, step::LoadSpinFrame, step::Verdict, step::SpinFrame,
                 step::ReelStop, step::Glyph, step::Code, step::ShowScores, step::ShowNudge,
                 step::Celebrate, step::ClearCode, step::HideCode>;

struct PullStep
{
    std::chrono::microseconds due; // from the start of the pull
    PullAction action;
    friend bool operator==(const PullStep&, const PullStep&) = default;
};

// A whole lever pull, or a spin alone, worked out before anything shows.
struct Pull
{
    QString verdict;
    QString password;
    QList<LabelUpdate> scores;
    qint32 Score = 0;
    bool nudgeEarned = false;
    int luckyseven = 0;
    QList<PullStep> steps;
};

// The spin from the pre-password: the dictionary verdict, ten reels left to
// right (the pre-password's characters first, then characters from draw), the
// scores, NUDGE above 700 and the stars for the last reel that stopped on "7".
// Its lines of mock code start in the colour state.randcolor gives.
Pull planSpin(const GameState& state, const QString& prePassword,
              const std::function<QChar()>& draw = randomPasschar);

// The lever pull: the lever sound and frames, the disarmed nudge and emptied
// score labels, the code pane shown, the spin, and the pane hidden again.
Pull planPull(const GameState& state, const QString& prePassword,
              const std::function<QChar()>& draw = randomPasschar);

// Visits a step's action with one lambda per kind.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
// Clang before 17 deduces no aggregate's arguments by itself.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// What the step does to the game state. The window applies each step as it
// shows it, so a pull that ends early leaves the state of its last step.
void applyStep(GameState& state, const PullAction& action);

// One line per step, for reading a pull in a test's failure.
QString describe(const PullStep& step);

} // namespace zembrel
