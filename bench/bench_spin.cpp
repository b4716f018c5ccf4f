// The lever pull at its real pace: how long a whole pull takes, the longest
// the event loop went without a turn meanwhile, and the processor time it
// used as a share of its wall time.

#include <benchmark/benchmark.h>

#include <ctime>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include "clicklabel.h"
#include "errorbox.h"
#include "fonts.h"
#include "pullplayer.h"
#include "tform1.h"

namespace {

// The clock sums the processor time of every thread in the process, so the difference of two
// readings can exceed the wall time between them.
double processSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Measures the gaps between turns of the event loop with a 1 ms timer.
class LoopGapProbe
{
public:
    LoopGapProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        // Each tick keeps the time since the previous one if it is the longest yet, then restarts
        // the clock. The timer's own 1 ms is part of it, so an idle loop reads about 1, not 0.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            m_maxGapMs = std::max(m_maxGapMs, double(m_clock.nsecsElapsed()) / 1e6);
            m_clock.restart();
        });
        m_clock.start();
        m_timer.start();
    }
    double maxGapMs() const { return m_maxGapMs; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_maxGapMs = 0;
};

void leverPullAtDefaultPace(benchmark::State& state)
{
    TForm1 form;
    form.show();
    form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->setText(QStringLiteral("abc"));
    auto lever = form.findChild<zembrel::ClickLabel*>(QStringLiteral("Image2"));

    double worstGap = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        LoopGapProbe probe;
        QElapsedTimer clock;
        const double cpuBefore = processSeconds();
        clock.start();
        QEventLoop untilPulled;
        // Connected before the click, so the signal has its receiver by the time the pull starts;
        // exec then turns the loop, probe included, until it comes.
        QObject::connect(form.pullPlayer(), &zembrel::PullPlayer::finished, &untilPulled,
                         &QEventLoop::quit);
        Q_EMIT lever->clicked(QPoint(10, 10));
        untilPulled.exec();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        wall += seconds;
        cpu += processSeconds() - cpuBefore;
        worstGap = std::max(worstGap, probe.maxGapMs());
    }
    state.counters["wall_s"] = wall / double(state.iterations());
    state.counters["max_loop_gap_ms"] = worstGap;
    // A ratio of totals, so longer pulls weigh more: pulls of 4 s and 6 s that use 1 s and 2 s of
    // processor time give 3 / 10 = 0.3.
    state.counters["cpu_per_wall"] = cpu / wall;
}

} // namespace

// Manual time makes the library report what SetIterationTime was given, and the fixed count stops
// it from choosing its own number of pulls.
BENCHMARK(leverPullAtDefaultPace)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char* argv[])
{
    // Must precede QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zembrel"));
    zembrel::installFonts();
    zembrel::setErrorBoxSinkForTests([](const QString& text) { qFatal("%s", qPrintable(text)); });
    QDir::setCurrent(QStringLiteral(ZEMBREL_ASSET_DIR));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
