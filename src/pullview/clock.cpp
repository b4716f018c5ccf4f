/*
 * Gives the animations their time and a steady tick. SystemClock counts microseconds from its
 * creation and hands out TimerAlarms, which turn a time on that clock into a wait for a QTimer.
 * ClockTimer builds its repeating tick from one such one-shot alarm, setting it again at each
 * ring.
 */
#include "clock.h"

#include <cmath>

#include <QElapsedTimer>
#include <QTimer>

namespace zembrel {

namespace {

class SystemClock : public Clock
{
public:
    SystemClock() { m_start.start(); }

    std::chrono::microseconds now() const override
    {
        return std::chrono::microseconds(m_start.nsecsElapsed() / 1000);
    }

    std::unique_ptr<Alarm> alarm(std::function<void()> ring) override;

private:
    QElapsedTimer m_start;
};

class TimerAlarm : public Alarm
{
public:
    TimerAlarm(const SystemClock& clock, std::function<void()> ring) : m_clock(clock)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(ring));
    }

    void setAt(std::chrono::microseconds at) override
    {
        // Rounded up so as not to ring early: 1500 microseconds wait 2 ms. A time already past
        // waits 0.
        const double waitMs = double((at - m_clock.now()).count()) / 1000.0;
        m_timer.start(std::max(0, int(std::ceil(waitMs))));
    }

    void cancel() override { m_timer.stop(); }

private:
    const SystemClock& m_clock;
    QTimer m_timer;
};

std::unique_ptr<Alarm> SystemClock::alarm(std::function<void()> ring)
{
    return std::make_unique<TimerAlarm>(*this, std::move(ring));
}

} // namespace

Clock& systemClock()
{
    static SystemClock clock;
    return clock;
}

ClockTimer::ClockTimer(Clock& clock, std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), m_clock(clock), m_interval(interval),
      m_alarm(clock.alarm([this] { ring(); }))
{
}

void ClockTimer::start()
{
    m_active = true;
    m_next = m_clock.now() + m_interval;
    m_alarm->setAt(m_next);
}

void ClockTimer::stop()
{
    m_active = false;
    m_alarm->cancel();
}

void ClockTimer::ring()
{
    // Ticks keep their rhythm from the start; one that came late does not
    // push the next ones back, and none is made up for.
    m_next += m_interval;
    // With a 10 ms interval, the tick due at 20 sets 30 if it rings at 23, but 45 if it rings at
    // 35.
    if (m_next <= m_clock.now())
        m_next = m_clock.now() + m_interval;
    // Set before the signal, so that a slot calling stop() cancels this next ring too.
    m_alarm->setAt(m_next);
    Q_EMIT timeout();
}

} // namespace zembrel
