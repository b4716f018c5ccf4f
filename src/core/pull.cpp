/*
 * Plans a spin or a lever pull as a list of timed steps before anything shows. planPull() puts the
 * lever's steps ahead of appendSpin(), which planSpin() uses alone; both only read the GameState.
 * The state takes on the plan's effects when applyStep() is given the actions in list order. That
 * order matters even among steps due at the same moment: Verdict clears luckyseven before a
 * ReelStop may set it.
 */
#include "pull.h"

#include "dictionary.h"

namespace zembrel {

namespace {

// Appends the spin's steps from `start` on; returns when the spin ends.
std::chrono::microseconds appendSpin(Pull& pull, std::chrono::microseconds start,
                                     const GameState& state, const QString& prePassword,
                                     const std::function<QChar()>& draw)
{
    QList<PullStep>& steps = pull.steps;
    auto at = start;
    steps.append({at, step::SpinStart{}});
    steps.append({at, step::SpinSound{}});
    for (int k = 1; k <= spinFrames; ++k)
        steps.append({at, step::LoadSpinFrame{k}});

    // This is the score as the dictionary check leaves it; the class points are added after the
    // last reel.
    qint32 score = 0;
    pull.verdict = dictionaryVerdict(prePassword, score);
    steps.append({at, step::Verdict{pull.verdict, score}});

    // A local copy, since applyStep() turns the real one at each Code step. Ten reels turn it ten
    // times, so a whole spin ends in the colour it began with.
    bool randcolor = state.randcolor;
    int cdisplayline = 1;
    for (int i = 1; i <= reelCount; ++i) {
        for (int cycle = 0; cycle < spinCycles; ++cycle) {
            // Frame 1 is due together with frame 2, so a cycle lasts four frame times, 30 ms, and
            // reel 1 stops 300 ms into the spin.
            steps.append({at, step::SpinFrame{i, 1}});
            for (int frame = 2; frame <= spinFrames; ++frame) {
                steps.append({at, step::SpinFrame{i, frame}});
                at += spinFrameTime;
            }
        }

        // With "abc", reels 1 to 3 take those letters and draw runs seven times, for reels 4 to
        // 10. Characters past the tenth reach no reel.
        const QChar aletter = i > prePassword.size() ? draw() : prePassword[i - 1];
        pull.password.append(aletter);
        const qint32 code = aletter.unicode();
        if (code == luckyCode)
            pull.luckyseven = i;
        steps.append({at, step::ReelStop{i, code, pull.password}});
        steps.append({at, step::Glyph{i, code}});

        // Reel 1 takes entries 0 and 1; reel 10, with cdisplayline at 19, takes 18 and 19. MyArray
        // must therefore hold two lines for each reel.
        steps.append({at, step::Code{QString::fromLatin1(MyArray[cdisplayline - 1]),
                                     QString::fromLatin1(MyArray[cdisplayline]), randcolor}});
        randcolor = !randcolor;
        cdisplayline += 2;
    }

    // Has to follow the loop, as Scores() throws on fewer than ten characters. It adds to score,
    // which still holds the dictionary result.
    pull.scores = Scores(pull.password, score);
    pull.Score = score;
    steps.append({at, step::ShowScores{pull.scores, score}});
    // A score of exactly 700 earns no nudge.
    pull.nudgeEarned = score > nudgeThreshold;
    if (pull.nudgeEarned)
        steps.append({at, step::ShowNudge{}});
    if (pull.luckyseven != 0)
        steps.append({at, step::Celebrate{pull.luckyseven}});
    steps.append({at, step::ClearCode{}});
    return at;
}

} // namespace

Pull planSpin(const GameState& state, const QString& prePassword,
              const std::function<QChar()>& draw)
{
    Pull pull;
    // There is no Disarm step here, so a nudge armed before a spin alone stays armed.
    appendSpin(pull, {}, state, prePassword, draw);
    return pull;
}

Pull planPull(const GameState& state, const QString& prePassword,
              const std::function<QChar()>& draw)
{
    Pull pull;
    std::chrono::microseconds at{};
    pull.steps.append({at, step::LeverSound{}});
    // Down through poses 2 to 4, then back at rest.
    for (int pose = 2; pose <= 4; ++pose) {
        pull.steps.append({at, step::LeverFrame{pose}});
        at += leverFrameTime;
    }
    // Poses 2, 3 and 4 are due at 0, 70 and 140 ms; this one and the spin's start at 210 ms.
    pull.steps.append({at, step::LeverFrame{1}});
    pull.steps.append({at, step::Disarm{}});
    pull.steps.append({at, step::ShowCode{}});
    at = appendSpin(pull, at, state, prePassword, draw);
    pull.steps.append({at, step::HideCode{}});
    return pull;
}

void applyStep(GameState& state, const PullAction& action)
{
    // A lambda that names its step type wins over the generic one, which lets the other kinds
    // pass. A new kind that changes the state needs its own lambda, or it is ignored without a
    // compile error.
    std::visit(Overloaded{
                   [&](const step::Disarm&) { state.nudge = false; },
                   [&](const step::SpinStart&) {
                       state.swapone = 0;
                       state.swaptwo = 0;
                       state.Score = 0;
                   },
                   [&](const step::Verdict& verdict) {
                       state.Score = verdict.Score;
                       state.luckyseven = 0;
                   },
                   [&](const step::ReelStop& stop) {
                       // Reels that have not stopped yet keep their earlier characters, so a pull
                       // that ends early leaves a mix of new and old.
                       state.spreel[stop.reel].value = stop.code;
                       // A later lucky reel of the same spin takes over.
                       if (stop.code == luckyCode)
                           state.luckyseven = stop.reel;
                   },
                   [&](const step::Code& code) { state.randcolor = !code.green; },
                   [&](const step::ShowScores& scores) { state.Score = scores.Score; },
                   [](const auto&) {},
               },
               action);
}

QString describe(const PullStep& pullStep)
{
    // With no generic lambda here, a new kind of step does not compile until it is given a text.
    const QString what = std::visit(
        Overloaded{
            [](const step::LeverSound&) { return QStringLiteral("lever sound"); },
            [](const step::LeverFrame& s) { return QStringLiteral("lever pose %1").arg(s.pose); },
            [](const step::Disarm&) { return QStringLiteral("disarm"); },
            [](const step::ShowCode&) { return QStringLiteral("show code"); },
            [](const step::SpinStart&) { return QStringLiteral("spin start"); },
            [](const step::SpinSound&) { return QStringLiteral("spin sound"); },
            [](const step::LoadSpinFrame& s) {
                return QStringLiteral("load frame %1").arg(s.frame);
            },
            [](const step::Verdict& s) {
                return QStringLiteral("verdict %1, score %2").arg(s.text).arg(s.Score);
            },
            [](const step::SpinFrame& s) {
                return QStringLiteral("reel %1 frame %2").arg(s.reel).arg(s.frame);
            },
            // The password is a secret: a failure message names its length only.
            [](const step::ReelStop& s) {
                return QStringLiteral("reel %1 stops, %2 characters")
                    .arg(s.reel)
                    .arg(s.password.size());
            },
            [](const step::Glyph& s) {
                return QStringLiteral("reel %1 glyph %2").arg(s.reel).arg(s.code);
            },
            [](const step::Code& s) {
                return QStringLiteral("code %1 / %2 %3")
                    .arg(s.first, s.second, s.green ? u"green" : u"purple");
            },
            [](const step::ShowScores& s) {
                return QStringLiteral("scores, total %1").arg(s.Score);
            },
            [](const step::ShowNudge&) { return QStringLiteral("show nudge"); },
            [](const step::Celebrate& s) {
                return QStringLiteral("celebrate reel %1").arg(s.reel);
            },
            [](const step::ClearCode&) { return QStringLiteral("clear code"); },
            [](const step::HideCode&) { return QStringLiteral("hide code"); },
        },
        pullStep.action);
    // The text goes in last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("%1 us: %2").arg(pullStep.due.count()).arg(what);
}

} // namespace zembrel
