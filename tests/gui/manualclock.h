#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "clock.h"

// A clock that stands still until a test moves it on. Alarms ring from the
// test's own call, in the order they fall due, each at its own time.
class ManualClock : public zembrel::Clock
{
public:
    using Time = std::chrono::microseconds;

    Time now() const override { return m_now; }

    std::unique_ptr<zembrel::Alarm> alarm(std::function<void()> ring) override
    {
        return std::make_unique<ManualAlarm>(*this, std::move(ring));
    }

    // Moves the clock on by `by`, ringing every alarm due on the way.
    void advance(Time by)
    {
        const Time end = m_now + by;
        for (ManualAlarm* alarm = next(); alarm && *alarm->at <= end; alarm = next())
            ring(*alarm);
        m_now = end;
    }

    // Moves the clock on to the next alarm and rings it; false when none is set.
    bool advanceToNextAlarm()
    {
        ManualAlarm* alarm = next();
        if (!alarm)
            return false;
        ring(*alarm);
        return true;
    }

private:
    struct ManualAlarm : zembrel::Alarm
    {
        ManualAlarm(ManualClock& clock, std::function<void()> ring)
            : clock(clock), ring(std::move(ring))
        {
            clock.m_alarms.push_back(this);
        }
        ~ManualAlarm() override { std::erase(clock.m_alarms, this); }

        void setAt(Time time) override
        {
            at = std::max(time, clock.m_now);
            order = ++clock.m_setCount;
        }
        void cancel() override { at.reset(); }

        ManualClock& clock;
        std::function<void()> ring;
        std::optional<Time> at;
        quint64 order = 0; // alarms due at the same time ring in the order they were set
    };

    ManualAlarm* next() const
    {
        ManualAlarm* first = nullptr;
        for (ManualAlarm* alarm : m_alarms) {
            if (alarm->at && (!first || std::pair(*alarm->at, alarm->order) <
                                            std::pair(*first->at, first->order)))
                first = alarm;
        }
        return first;
    }

    void ring(ManualAlarm& alarm)
    {
        m_now = *alarm.at;
        alarm.at.reset();
        alarm.ring();
    }

    Time m_now{};
    quint64 m_setCount = 0;
    std::vector<ManualAlarm*> m_alarms;
};
