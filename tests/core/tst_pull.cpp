/*
 * Compares the plan that planPull and planSpin make for a lever pull with a second, independently
 * written list of timed steps, then replays plans on a GameState. Planning takes the state, the
 * typed characters and a draw function that supplies the missing ones, and returns a Pull with the
 * steps and the final results. The tests replace the random draw with fixed characters, which
 * makes each plan predictable. Replaying only the first steps shows what state a pull leaves when
 * it stops early.
 */
#include <QTest>

#include "dictionary.h"
#include "pull.h"

using namespace zembrel;
using namespace std::chrono_literals;

namespace {

// Draws the given characters in turn, and counts the draws.
struct Draws
{
    explicit Draws(QString chars) : chars(std::move(chars)) {}
    // Each call moves on by one character. QString::at needs a valid index, so a test must supply
    // at least as many characters as the planner draws.
    QChar operator()() { return chars.at(count++); }
    QString chars;
    int count = 0;
};

std::function<QChar()> drawFrom(Draws& draws)
{
    // Captured by reference so that the caller can read the count afterwards; the Draws object
    // must therefore outlive the returned function.
    return [&draws] { return draws(); };
}

// The steps of a whole lever pull, written out from the machine's description
// rather than from the planner: lever frames 70 ms apart, then per reel ten
// cycles of frame 1 flashed and frames 2 to 5 for 7.5 ms each, the reel's
// stop, glyph and pair of code lines, then the scores and the end.
QList<PullStep> expectedPull(const QString& password, const QString& verdict, qint32 bonus,
                             bool green, const QList<LabelUpdate>& scores, qint32 total)
{
    // Order matters as much as time: the steps due at 210 ms are told apart only by their place in
    // the list, and other tests here rely on the positions of the first eight.
    QList<PullStep> steps{
        {0us, step::LeverSound{}},    {0us, step::LeverFrame{2}},   {70ms, step::LeverFrame{3}},
        {140ms, step::LeverFrame{4}}, {210ms, step::LeverFrame{1}}, {210ms, step::Disarm{}},
        {210ms, step::ShowCode{}},    {210ms, step::SpinStart{}},   {210ms, step::SpinSound{}},
    };
    for (int k = 1; k <= 5; ++k)
        steps.append({210ms, step::LoadSpinFrame{k}});
    steps.append({210ms, step::Verdict{verdict, bonus}});

    // Spinning starts when the lever is back at frame 1. Each reel adds 10 cycles x 4 frames x 7.5
    // ms = 300 ms, so reel 1 stops at 510 ms and reel 10 at 3210 ms.
    std::chrono::microseconds at = 210ms;
    int lucky = 0;
    for (int reel = 1; reel <= 10; ++reel) {
        for (int cycle = 0; cycle < 10; ++cycle) {
            // Frame 1 gets no time of its own: it is due at the same moment as frame 2, since the
            // clock advances only after frames 2 to 5.
            steps.append({at, step::SpinFrame{reel, 1}});
            for (int frame = 2; frame <= 5; ++frame) {
                steps.append({at, step::SpinFrame{reel, frame}});
                at += 7500us;
            }
        }
        const QChar c = password[reel - 1];
        // Overwritten at each 7, so the last one counts; 0 means that there was none, as reels are
        // numbered from 1.
        if (c == u'7')
            lucky = reel;
        steps.append({at, step::ReelStop{reel, c.unicode(), password.left(reel)}});
        steps.append({at, step::Glyph{reel, c.unicode()}});
        // Each reel takes the next two entries: reel 1 uses 0 and 1, reel 10 uses 18 and 19.
        steps.append({at, step::Code{QString::fromLatin1(MyArray[2 * reel - 2]),
                                     QString::fromLatin1(MyArray[2 * reel - 1]), green}});
        // The colour alternates from reel to reel. Ten flips are an even number, so a whole pull
        // ends on the colour it began with.
        green = !green;
    }
    // From here on the steps share the due time of the last reel's stop.
    steps.append({at, step::ShowScores{scores, total}});
    if (total > 700)
        steps.append({at, step::ShowNudge{}});
    if (lucky)
        steps.append({at, step::Celebrate{lucky}});
    steps.append({at, step::ClearCode{}});
    steps.append({at, step::HideCode{}});
    return steps;
}

// Describes the first step that differs. When one list is merely a prefix of the other, no step
// differs and the two lengths are reported instead.
QString firstDifference(const QList<PullStep>& actual, const QList<PullStep>& expected)
{
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i) {
        if (!(actual[i] == expected[i]))
            return QStringLiteral("step %1: got \"%2\", expected \"%3\"")
                .arg(i)
                .arg(describe(actual[i]), describe(expected[i]));
    }
    return QStringLiteral("%1 steps, expected %2").arg(actual.size()).arg(expected.size());
}

// Applies the first count steps to its own copy of the state, so one starting state can serve
// several replays. The count must not exceed the number of steps.
GameState play(GameState state, const QList<PullStep>& steps, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        applyStep(state, steps[i].action);
    return state;
}

} // namespace

// The lever pull as a value: what it shows, in which order, at which time,
// and what each step does to the game state.
class TestPull : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholePull_data()
    {
        QTest::addColumn<QString>("prePassword");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<bool>("startGreen");
        // In each row the typed and the drawn characters add up to ten, one per reel.
        QTest::newRow("empty: ten drawn reels, a drawn 7 on reel 4") << ""
                                                                     << "AbC7eFgH1!" << false;
        QTest::newRow("three characters, then seven drawn") << "xyz"
                                                            << "1234567" << true;
        QTest::newRow("ten characters: nothing drawn") << "Zq!0 d~\u00e9&x"
                                                       << "" << false;
        QTest::newRow("several sevens: the last one celebrates") << "7a7b7c7"
                                                                 << "7~~" << false;
    }

    void wholePull()
    {
        QFETCH(QString, prePassword);
        QFETCH(QString, drawn);
        QFETCH(bool, startGreen);
        GameState state;
        state.randcolor = startGreen;
        Draws draws(drawn);
        const Pull pull = planPull(state, prePassword, drawFrom(draws));

        const QString password = prePassword + drawn;
        // Exactly the missing characters are drawn, and none when ten were typed.
        QCOMPARE(draws.count, drawn.size());
        QCOMPARE(pull.password, password);
        qint32 score = 0;
        // The verdict looks at the typed characters only, while Scores gets the whole password.
        // The bonus has to be copied between the two calls because Scores goes on from the same
        // variable and leaves the total in it.
        const QString verdict = dictionaryVerdict(prePassword, score);
        const qint32 bonus = score;
        const QList<LabelUpdate> scores = Scores(password, score);
        QCOMPARE(pull.verdict, verdict);
        QCOMPARE(pull.scores, scores);
        QCOMPARE(pull.Score, score);
        QCOMPARE(pull.nudgeEarned, score > 700);
        // lastIndexOf gives -1 when there is no 7, which becomes 0; in the row with several sevens
        // the last is at index 7, hence reel 8.
        QCOMPARE(pull.luckyseven, password.lastIndexOf(u'7') + 1);

        const QList<PullStep> expected =
            expectedPull(password, verdict, bonus, startGreen, scores, score);
        QVERIFY2(pull.steps == expected, qPrintable(firstDifference(pull.steps, expected)));
        // Three seconds of spin after the lever's 210 ms.
        QCOMPARE(pull.steps.last().due, 3210ms);
    }

    void spinAloneHasNoLever()
    {
        GameState state;
        Draws draws(QStringLiteral("1234567"));
        const Pull spin = planSpin(state, QStringLiteral("abc"), drawFrom(draws));
        QCOMPARE(spin.password, QStringLiteral("abc1234567"));
        qint32 bonus = 0;
        dictionaryVerdict(QStringLiteral("abc"), bonus);
        // Verdict, scores and total are taken from the spin itself, so this test checks the steps
        // and their times, not those values.
        const QList<PullStep> full =
            expectedPull(spin.password, spin.verdict, bonus, false, spin.scores, spin.Score);
        // The pull without its first seven steps and its last, 210 ms earlier.
        QCOMPARE(spin.steps.size(), full.size() - 8);
        for (qsizetype i = 0; i < spin.steps.size(); ++i) {
            PullStep step = full[i + 7];
            step.due -= 210ms;
            QVERIFY2(spin.steps[i] == step, qPrintable(describe(spin.steps[i])));
        }
    }

    void nudgeAboveSevenHundred_data()
    {
        QTest::addColumn<QString>("prePassword");
        QTest::addColumn<qint32>("total");
        // Six specials and four zeros score 600, with the bonus exactly 700.
        QTest::newRow("exactly 700: no nudge") << "!!!!!!0000" << 700;
        QTest::newRow("ten common digits: 900") << "1234567891" << 900;
    }

    void nudgeAboveSevenHundred()
    {
        QFETCH(QString, prePassword);
        QFETCH(qint32, total);
        // Both rows type ten characters, so the drawn a does not enter the password.
        const Pull pull = planPull(GameState{}, prePassword, [] { return QChar(u'a'); });
        QCOMPARE(pull.Score, total);
        QCOMPARE(pull.nudgeEarned, total > 700);
        const bool shown = std::any_of(pull.steps.begin(), pull.steps.end(), [](const PullStep& s) {
            return std::holds_alternative<step::ShowNudge>(s.action);
        });
        QCOMPARE(shown, total > 700);
    }

    void stepsLeaveTheGameState()
    {
        // Each field starts with a value the pull has to replace, so a step that fails to reset
        // one is noticed.
        GameState before;
        initReelTable(before.spreel);
        before.Score = 955;
        before.swapone = 3;
        before.swaptwo = 4;
        before.nudge = true;
        before.luckyseven = 6;
        const Pull pull = planPull(before, QStringLiteral("a7c"), [] { return QChar(u'b'); });

        // All of it: the new reels, score and lucky reel; the colour back where it was.
        const GameState after = play(before, pull.steps, pull.steps.size());
        QCOMPARE(after.spreel.text(), QStringLiteral("a7cbbbbbbb"));
        QCOMPARE(after.Score, pull.Score);
        QCOMPARE(after.luckyseven, 2);
        QCOMPARE(after.randcolor, before.randcolor);
        QCOMPARE(after.nudge, false);
        QCOMPARE(after.swapone, 0);
        QCOMPARE(after.swaptwo, 0);

        // Up to the third reel's glyph, which failed: reel 3 placed, its lines not added.
        const auto glyph3 =
            std::find_if(pull.steps.begin(), pull.steps.end(), [](const PullStep& s) {
                const auto* glyph = std::get_if<step::Glyph>(&s.action);
                return glyph && glyph->reel == 3;
            });
        // The iterator's distance from the start is the index of the glyph step, so the replay
        // ends just before it, with the third reel's stop already applied.
        const GameState stopped = play(before, pull.steps, glyph3 - pull.steps.begin());
        // The fourth reel reads as a null character: the spin emptied the table first, and only
        // three reels have stopped.
        QCOMPARE(stopped.spreel.text().left(4), QStringLiteral("a7c") + QChar(0));
        qint32 bonus = 0;
        dictionaryVerdict(QStringLiteral("a7c"), bonus);
        // Only the bonus from the verdict step is there yet; the total arrives with ShowScores,
        // which this replay does not reach.
        QCOMPARE(stopped.Score, bonus);
        QCOMPARE(stopped.luckyseven, 2);
        QCOMPARE(stopped.randcolor, before.randcolor); // two pairs of lines

        // Before the spin: only the nudge is disarmed.
        const GameState leverOnly = play(before, pull.steps, 6);
        QCOMPARE(leverOnly.nudge, false);
        QCOMPARE(leverOnly.Score, 955);
        QCOMPARE(leverOnly.swapone, 3);
        QCOMPARE(leverOnly.luckyseven, 6);
    }
};

QTEST_GUILESS_MAIN(TestPull)
#include "tst_pull.moc"
