#include <QTest>

#include <QApplication>
#include <QWidget>

#include "error.h"
#include "errorbox.h"
#include "manualclock.h"
#include "pullplayer.h"

using namespace zembrel;

namespace {

// Steps told apart by their lever pose: 1, 2, 3, ...
QList<PullStep> numberedSteps(int count)
{
    QList<PullStep> steps;
    for (int pose = 1; pose <= count; ++pose)
        steps.append({std::chrono::milliseconds(pose), step::LeverFrame{pose}});
    return steps;
}

// Shows a step by noting its pose in `done`; the step whose pose is
// `failingStep` (read as each step comes) raises an error instead of returning.
PullPlayer::Perform recordingPoses(QList<int>& done, const int& failingStep)
{
    return [&done, &failingStep](const PullStep& step) {
        const int pose = std::get<step::LeverFrame>(step.action).pose;
        done.append(pose);
        if (pose == failingStep)
            throw Error(QStringLiteral("step %1 failed").arg(pose));
    };
}

} // namespace

// How a pull ends, on a clock the test moves on: every error, from a step or from
// what the window does once the pull has ended, reaches the error box and the
// program goes on.
class TestPullPlayer : public QObject
{
    Q_OBJECT

    QStringList m_errors;

private Q_SLOTS:
    void initTestCase()
    {
        setErrorBoxSinkForTests([this](const QString& text) { m_errors.append(text); });
    }

    void init() { m_errors.clear(); }

    void errors_data()
    {
        QTest::addColumn<int>("failingStep"); // 0: none
        QTest::addColumn<bool>("endFails");
        QTest::addColumn<QList<int>>("performed");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("no error") << 0 << false << QList<int>{1, 2, 3} << QStringList{};
        QTest::newRow("a step fails: the later ones never run")
            << 2 << false << QList<int>{1, 2} << QStringList{"step 2 failed."};
        QTest::newRow("the end fails")
            << 0 << true << QList<int>{1, 2, 3} << QStringList{"the end failed."};
        QTest::newRow("a step and the end fail: both are told, the step last")
            << 2 << true << QList<int>{1, 2} << QStringList{"the end failed.", "step 2 failed."};
    }

    void errors()
    {
        QFETCH(int, failingStep);
        QFETCH(bool, endFails);
        QFETCH(QList<int>, performed);
        QFETCH(QStringList, errors);

        QWidget window;
        ManualClock clock;
        QList<int> done;
        PullPlayer player(&window, clock, recordingPoses(done, failingStep));
        int ends = 0;
        // As the window does: what it does at the end is guarded there.
        connect(&player, &PullPlayer::finished, this, [&] {
            ++ends;
            guarded(&window, [&] {
                if (endFails)
                    throw Error(QStringLiteral("the end failed"));
            });
        });
        // False when the player waits for a time that never comes.
        const auto playToTheEnd = [&] {
            while (player.isPlaying()) {
                if (!clock.advanceToNextAlarm())
                    return false;
            }
            return true;
        };

        player.play(numberedSteps(3));
        QVERIFY(playToTheEnd());
        QCOMPARE(done, performed);
        QCOMPARE(ends, 1);
        QCOMPARE(m_errors, errors);

        // The program goes on: the next pull plays whole.
        failingStep = 0;
        endFails = false;
        done.clear();
        m_errors.clear();
        player.play(numberedSteps(3));
        QVERIFY(playToTheEnd());
        QCOMPARE(done, (QList<int>{1, 2, 3}));
        QCOMPARE(ends, 2);
        QVERIFY(m_errors.isEmpty());
    }

    // The steps due at the start, the lever's sound first, are shown in the
    // click itself: a step on the next turn of the event loop comes late in a
    // browser, where a repaint can come first.
    void stepsDueAtTheStartRunInThePlay_data()
    {
        QTest::addColumn<int>("failingStep"); // 0: none
        QTest::addColumn<QList<int>>("performed");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("no error") << 0 << QList<int>{1, 2} << QStringList{};
        QTest::newRow("the first fails: the pull ends, the box tells it")
            << 1 << QList<int>{1} << QStringList{"step 1 failed."};
    }

    void stepsDueAtTheStartRunInThePlay()
    {
        QFETCH(int, failingStep);
        QFETCH(QList<int>, performed);
        QFETCH(QStringList, errors);

        QWidget window;
        ManualClock clock;
        QList<int> done;
        PullPlayer player(&window, clock, recordingPoses(done, failingStep));
        player.play({{std::chrono::milliseconds(0), step::LeverFrame{1}},
                     {std::chrono::milliseconds(0), step::LeverFrame{2}},
                     {std::chrono::milliseconds(70), step::LeverFrame{3}}});
        QCOMPARE(done, performed);
        QCOMPARE(m_errors, errors);
        QCOMPARE(player.isPlaying(), failingStep == 0);
        if (failingStep == 0) {
            QVERIFY(clock.advanceToNextAlarm());
            QCOMPARE(done, (QList<int>{1, 2, 3}));
            QVERIFY(!player.isPlaying());
        }
    }
};

QTEST_MAIN(TestPullPlayer)
#include "tst_pullplayer.moc"
