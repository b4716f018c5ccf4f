/*
 * Plays sequences of clicks against the rules for swapping and nudging reels and checks the state
 * after each click and the visible effects in order. reelAt turns a client x into a reel number,
 * reelClicked turns that and the current state into an outcome, and FakeWindow carries the outcome
 * out as a log. An outcome holds two states: afterClick for a window that showed everything,
 * afterChoice for one that could not. The table test follows the first; the last two tests go on
 * from the second.
 */
#include <array>
#include <functional>
#include <memory>

#include <QStringList>
#include <QTest>

#include "reelclick.h"

using namespace zembrel;

namespace {

// The window as the rules see it: what each reel and Label1 show, and every
// visible effect of a click's outcome in the order the window shows them.
struct FakeWindow
{
    QStringList log;
    // Indexed from 0 while reels are numbered from 1. Zero stands for a reel that shows nothing,
    // the same value an empty reel has in the game state.
    std::array<qint32, reelCount> shown{};
    QString label1;
    bool soundPresent = true;

    // The order of these blocks is part of the test, since the expected logs list redraws, Label1,
    // scores, the NUDGE button and the sound in this sequence.
    void show(const ReelClickOutcome& outcome)
    {
        for (const ReelRedraw& redraw : outcome.redraw) {
            shown[redraw.reel - 1] = redraw.code;
            log.append(
                QStringLiteral("draw %1 %2").arg(redraw.reel).arg(QChar(char16_t(redraw.code))));
        }
        // A null password means that Label1 stays as it is, as after a click that only chooses a
        // reel.
        if (!outcome.password.isNull()) {
            label1 = outcome.password;
            log.append(QStringLiteral("Label1 ") + outcome.password);
        }
        // Only the last label's value is logged, as the total; an empty list means that nothing
        // was rescored.
        if (!outcome.scores.isEmpty())
            log.append(QStringLiteral("scores T%1").arg(outcome.scores.last().value));
        if (outcome.hideNudge)
            log.append(QStringLiteral("hide NUDGE"));
        if (outcome.sweepSound && soundPresent)
            log.append(QStringLiteral("sweep sound"));
    }
};

// Reels after a spin that showed `password` and scored 800 with the
// dictionary bonus; an empty password stands for the window before any spin.
GameState afterSpin(const QString& password, FakeWindow& window)
{
    GameState state;
    initReelTable(state.spreel);
    // Fills the table and the fake window together, so both agree before the first click; the
    // table counts from 1, the password and the window from 0.
    for (int i = 1; i <= password.size(); ++i) {
        state.spreel[i].value = password[i - 1].unicode();
        window.shown[i - 1] = state.spreel[i].value;
    }
    // 800 differs from the 550 and 865 that the nudge rows expect, so a nudge that left the old
    // score standing, or added to it, would be noticed.
    if (!password.isEmpty())
        state.Score = 800;
    window.label1 = password;
    return state;
}

// "2 0 armed aXcdefghij": swapone, swaptwo, the nudge and the reels' characters,
// "_" for a reel that shows nothing yet.
QString describe(const GameState& state)
{
    QString reels;
    for (int i = 1; i <= reelCount; ++i)
        reels.append(state.spreel[i].value == 0 ? QChar(u'_')
                                                : QChar(char16_t(state.spreel[i].value)));
    return QStringLiteral("%1 %2 %3 %4")
        .arg(state.swapone)
        .arg(state.swaptwo)
        .arg(state.nudge ? QStringLiteral("armed") : QStringLiteral("-"))
        .arg(reels);
}

// The nudge draws these in turn instead of random characters.
std::function<QChar()> drawsFrom(const QString& characters)
{
    // The position is shared through a pointer because copies of a std::function copy the lambda:
    // with a plain index each copy would start again at the first character.
    auto next = std::make_shared<qsizetype>(0);
    return [characters, next] { return characters.at((*next)++); };
}

// Centre of reel i's click band.
int centreOf(int reel)
{
    // The middle keeps well away from the band edges, which the rows with explicit x values test
    // separately.
    return toprow + reelPitch * (reel - 1) + reelPitch / 2;
}

// Plays one event: "N" clicks NUDGE, "r3" clicks the middle of reel 3,
// "x226" clicks the reel window at client x 226.
void play(const QString& event, GameState& state, FakeWindow& window,
          const std::function<QChar()>& draw)
{
    // Clicking NUDGE changes only the state; it yields no outcome, so nothing reaches the window's
    // log.
    if (event == u'N') {
        nudgeClicked(state);
        return;
    }
    const int number = event.mid(1).toInt();
    const int clientX = event.startsWith(u'r') ? centreOf(number) : number;
    // Even an event that names a reel goes through reelAt, so the hit test is part of each reel
    // click.
    const ReelClickOutcome outcome = reelClicked(state, reelAt(state.spreel, clientX), draw);
    // Takes the state of a click whose effects were all shown, which holds for this window.
    state = outcome.afterClick;
    window.show(outcome);
}

} // namespace

class TestReelClick : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clicks_data();
    void clicks();
    void choiceAloneWhenTheSwapCannotBeShown();
    void choiceAloneWhenTheNudgeCannotBeShown();
};

void TestReelClick::clicks_data()
{
    // The states column has one entry per event, while the log runs over the whole row. A row
    // whose clicks change nothing visible expects an empty log.
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QStringList>("log");

    const QString abc = QStringLiteral("abcdefghij");
    const QString sound = QStringLiteral("sweep sound");

    // The first click makes reel 1 the source, the second makes reel 2 the destination and swaps
    // at once, which clears both. The source is redrawn first, and no scores are logged because a
    // swap does not rescore.
    QTest::newRow("source then destination swap")
        << abc << "r1 r2" << QStringList{"1 0 - abcdefghij", "0 0 - bacdefghij"}
        << QStringList{"draw 1 b", "draw 2 a", "Label1 bacdefghij"};
    QTest::newRow("226 is reel 1, 227 reel 2")
        << abc << "x226 x227" << QStringList{"1 0 - abcdefghij", "0 0 - bacdefghij"}
        << QStringList{"draw 1 b", "draw 2 a", "Label1 bacdefghij"};
    QTest::newRow("119 and 1181 lie in no band, 120 is reel 1")
        << abc << "x119 x1181 x120"
        << QStringList{"0 0 - abcdefghij", "0 0 - abcdefghij", "1 0 - abcdefghij"} << QStringList{};
    // Here the source lies to the right of the destination, which shows that redraws follow the
    // order of the clicks and not that of the reels.
    QTest::newRow("1180 is reel 10, 1074 reel 9")
        << abc << "x1180 x1074" << QStringList{"10 0 - abcdefghij", "0 0 - abcdefghji"}
        << QStringList{"draw 10 i", "draw 9 j", "Label1 abcdefghji"};
    QTest::newRow("the source clicked twice stays the source")
        << abc << "r3 r3 r5"
        << QStringList{"3 0 - abcdefghij", "3 0 - abcdefghij", "0 0 - abedcfghij"}
        << QStringList{"draw 3 e", "draw 5 c", "Label1 abedcfghij"};
    QTest::newRow("a click in no band keeps the source")
        << abc << "r2 x100 r4"
        << QStringList{"2 0 - abcdefghij", "2 0 - abcdefghij", "0 0 - adcbefghij"}
        << QStringList{"draw 2 d", "draw 4 b", "Label1 adcbefghij"};
    QTest::newRow("equal characters swap and are redrawn")
        << "aabcdefghi"
        << "r1 r2" << QStringList{"1 0 - aabcdefghi", "0 0 - aabcdefghi"}
        << QStringList{"draw 1 a", "draw 2 a", "Label1 aabcdefghi"};
    QTest::newRow("a swap moving a 7 shows nothing more")
        << "7bcdefghij"
        << "r1 r10" << QStringList{"1 0 - 7bcdefghij", "0 0 - jbcdefghi7"}
        << QStringList{"draw 1 j", "draw 10 7", "Label1 jbcdefghi7"};
    // An empty reel is not taken as a source. The click sets only swaptwo, and the next one
    // replaces it, so no swap can come about.
    QTest::newRow("before the first spin clicks only record a destination")
        << QString() << "r1 r2 x119 N"
        << QStringList{"0 1 - __________", "0 2 - __________", "0 2 - __________",
                       "0 2 armed __________"}
        << QStringList{};
    QTest::newRow("NUDGE twice disarms")
        << abc << "N N r1"
        << QStringList{"0 0 armed abcdefghij", "0 0 - abcdefghij", "1 0 - abcdefghij"}
        << QStringList{};
    // With no source chosen, the clicked reel itself is nudged. The score becomes 550 and not 800
    // + 550, since the count starts again from 0.
    QTest::newRow("armed: the clicked reel is re-rolled and rescored from 0")
        << abc << "N r4" << QStringList{"0 0 armed abcdefghij", "0 0 - abcXefghij"}
        << QStringList{"draw 4 X", "Label1 abcXefghij", "scores T550", "hide NUDGE", sound};
    QTest::newRow("armed: a click in no band waits")
        << abc << "N x1181 r4"
        << QStringList{"0 0 armed abcdefghij", "0 0 armed abcdefghij", "0 0 - abcXefghij"}
        << QStringList{"draw 4 X", "Label1 abcXefghij", "scores T550", "hide NUDGE", sound};
    // Drawing the same character still counts as a nudge: it is redrawn, rescored and used up.
    QTest::newRow("a nudge may draw the character already shown")
        << "Xbcdefghij"
        << "N r1" << QStringList{"0 0 armed Xbcdefghij", "0 0 - Xbcdefghij"}
        << QStringList{"draw 1 X", "Label1 Xbcdefghij", "scores T550", "hide NUDGE", sound};
    // After r2 and N, the click on reel 6 nudges reel 2, the source, and clears it, but 6 stays
    // behind as destination. The click on reel 8 then supplies the missing source and the swap of
    // 8 and 6 happens at once.
    QTest::newRow("armed with a source: the source is re-rolled, the clicked reel waits")
        << abc << "r2 N r6 r8"
        << QStringList{"2 0 - abcdefghij", "2 0 armed abcdefghij", "0 6 - aXcdefghij",
                       "0 0 - aXcdehgfij"}
        << QStringList{"draw 2 X", "Label1 aXcdefghij", "scores T550", "hide NUDGE",
                       sound,      "draw 8 f",          "draw 6 h",    "Label1 aXcdehgfij"};
    // Clicking reel 6 while it waits as destination would pair it with itself; instead it moves
    // over to source, giving 6 0, and the click on reel 9 completes the swap.
    QTest::newRow("the waiting reel clicked again becomes the source")
        << abc << "r2 N r6 r6 r9"
        << QStringList{"2 0 - abcdefghij", "2 0 armed abcdefghij", "0 6 - aXcdefghij",
                       "6 0 - aXcdefghij", "0 0 - aXcdeighfj"}
        << QStringList{"draw 2 X", "Label1 aXcdefghij", "scores T550", "hide NUDGE",
                       sound,      "draw 6 i",          "draw 9 f",    "Label1 aXcdeighfj"};
    // A source is enough for the nudge, so the click need not hit a reel. Without a source, the
    // same click leaves the nudge armed, as in an earlier row.
    QTest::newRow("armed with a source: a click in no band re-rolls the source")
        << abc << "r2 N x119"
        << QStringList{"2 0 - abcdefghij", "2 0 armed abcdefghij", "0 0 - aXcdefghij"}
        << QStringList{"draw 2 X", "Label1 aXcdefghij", "scores T550", "hide NUDGE", sound};
    QTest::newRow("armed with a source: NUDGE again leaves the source")
        << abc << "r2 N N r3"
        << QStringList{"2 0 - abcdefghij", "2 0 armed abcdefghij", "2 0 - abcdefghij",
                       "0 0 - acbdefghij"}
        << QStringList{"draw 2 c", "draw 3 b", "Label1 acbdefghij"};
    // The total of 865 is above 700, yet the nudge is spent and its button hidden: a nudge does
    // not earn another.
    QTest::newRow("a nudge counts no dictionary bonus: 800 becomes 865")
        << "1234567891"
        << "N r1" << QStringList{"0 0 armed 1234567891", "0 0 - X234567891"}
        << QStringList{"draw 1 X", "Label1 X234567891", "scores T865", "hide NUDGE", sound};
}

void TestReelClick::clicks()
{
    QFETCH(QString, password);
    QFETCH(QString, events);
    QFETCH(QStringList, states);
    QFETCH(QStringList, log);

    FakeWindow window;
    GameState state = afterSpin(password, window);
    // Made once per row, so the position carries over from event to event. No row carries out more
    // than one nudge, so only the X is used.
    const auto draw = drawsFrom(QStringLiteral("XY"));
    const QStringList steps = events.split(u' ');
    // Must come before the loop, which uses the same index for both lists.
    QCOMPARE(steps.size(), states.size());
    for (qsizetype k = 0; k < steps.size(); ++k) {
        play(steps[k], state, window, draw);
        QVERIFY2(describe(state) == states[k],
                 qPrintable(QStringLiteral("after %1: %2").arg(steps[k], describe(state))));
        // The reels always show the characters they hold, and Label1 reads them.
        for (int i = 1; i <= reelCount; ++i)
            QCOMPARE(window.shown[i - 1], state.spreel[i].value);
        // Skipped before any spin: Label1 is empty then, while the table's text has a null
        // character for an empty reel.
        if (!password.isEmpty())
            QCOMPARE(window.label1, state.spreel.text());
    }
    QCOMPARE(window.log, log);
}

void TestReelClick::choiceAloneWhenTheSwapCannotBeShown()
{
    // A window that cannot load a glyph keeps what the click chose, and the
    // next click, even in no band, tries the same pair again.
    FakeWindow window;
    GameState state = afterSpin(QStringLiteral("abcdefghij"), window);
    // An ordinary first click, shown in full, which leaves reel 1 as the source.
    state = reelClicked(state, 1).afterClick;

    const ReelClickOutcome failed = reelClicked(state, 2);
    QCOMPARE(describe(failed.afterChoice), QStringLiteral("1 2 - abcdefghij"));
    QCOMPARE(failed.afterChoice.Score, 800);

    // Reel 0 stands for a click in no band. It chooses nothing new, but source 1 and destination 2
    // are both still set, so the swap is carried out now.
    const ReelClickOutcome retried = reelClicked(failed.afterChoice, 0);
    QCOMPARE(describe(retried.afterClick), QStringLiteral("0 0 - bacdefghij"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(retried.redraw, (QList<ReelRedraw>{{1, 'b'}, {2, 'a'}}));
    QCOMPARE(retried.password, QStringLiteral("bacdefghij"));
}

void TestReelClick::choiceAloneWhenTheNudgeCannotBeShown()
{
    FakeWindow window;
    GameState state = afterSpin(QStringLiteral("abcdefghij"), window);
    const auto draw = drawsFrom(QStringLiteral("XY"));
    nudgeClicked(state);

    // The click still chose its reel; nothing of the nudge happened, and it
    // stays armed.
    const ReelClickOutcome failed = reelClicked(state, 4, draw);
    QCOMPARE(describe(failed.afterChoice), QStringLiteral("4 0 armed abcdefghij"));
    QCOMPARE(failed.afterChoice.Score, 800);
    // The same outcome also holds the state of a nudge that could be shown; keeping the two apart
    // leaves it to the caller to pick one.
    QCOMPARE(describe(failed.afterClick), QStringLiteral("0 0 - abcXefghij"));
    QCOMPARE(failed.afterClick.Score, 550);

    // The next click nudges the same reel, with a new draw.
    const ReelClickOutcome retried = reelClicked(failed.afterChoice, 0, draw);
    QCOMPARE(describe(retried.afterClick), QStringLiteral("0 0 - abcYefghij"));
    QCOMPARE(retried.redraw, (QList<ReelRedraw>{{4, 'Y'}}));
    // Again 550, as the rescoring starts from 0 and does not build on an earlier attempt.
    QCOMPARE(retried.afterClick.Score, 550);
    QVERIFY(retried.hideNudge);
    QVERIFY(retried.sweepSound);
}

QTEST_GUILESS_MAIN(TestReelClick)
#include "tst_reelclick.moc"
