#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QObject>

namespace zembrel {

// A one-shot on a clock: once the clock reaches the time it is set to, it
// calls back, from the event loop.
class Alarm
{
public:
    virtual ~Alarm() = default;
    // Rings once at `at` or as soon after as the clock gets there; setting it
    // again replaces the earlier time.
    virtual void setAt(std::chrono::microseconds at) = 0;
    virtual void cancel() = 0;
};

// The time the window's animations run on: the lever pull's steps and the
// stars' flight. The program runs on the system's monotonic clock; tests run
// on a clock of their own that they move on by hand, so that none waits on
// the wall clock.
class Clock
{
public:
    virtual ~Clock() = default;
    // Time since some fixed start.
    virtual std::chrono::microseconds now() const = 0;
    virtual std::unique_ptr<Alarm> alarm(std::function<void()> ring) = 0;
};

// The system's monotonic clock, with Qt's precise timers for alarms.
Clock& systemClock();

// A timer that ticks every interval from when it is started, on a clock.
// Stopped and started again, it ticks one interval after the start.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    ClockTimer(Clock& clock, std::chrono::milliseconds interval, QObject* parent);

    void start();
    void stop();
    bool isActive() const { return m_active; }
    std::chrono::milliseconds interval() const { return m_interval; }

Q_SIGNALS:
    void timeout();

private:
    void ring();

    Clock& m_clock;
    std::chrono::milliseconds m_interval;
    std::unique_ptr<Alarm> m_alarm;
    std::chrono::microseconds m_next{};
    bool m_active = false;
};

} // namespace zembrel
