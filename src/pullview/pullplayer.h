#pragma once

#include <functional>
#include <memory>

#include <QObject>

#include "pull.h"

class QWidget;

namespace zembrel {

class Alarm;
class Clock;

// Plays a pull's steps on time from the event loop: each step when it is due
// on the clock, one alarm to the next. A step that throws ends the pull
// there, and the error box reports it; what the earlier steps showed stays.
class PullPlayer : public QObject
{
    Q_OBJECT

public:
    using Perform = std::function<void(const PullStep&)>;

    // window: where the error box belongs. perform shows one step.
    PullPlayer(QWidget* window, Clock& clock, Perform perform);
    ~PullPlayer() override;

    // Shows the steps due at once before it returns, so that the lever's
    // sound starts with the click itself; the others on the clock. An error
    // is told in the box, as one from a later step.
    void play(QList<PullStep> steps);
    // Ends the pull now; the steps not yet due never run.
    void stop();
    bool isPlaying() const { return m_playing; }

Q_SIGNALS:
    // The pull ended: all its steps shown, stopped, or ended by an error.
    void finished();

private:
    void ring();
    void performDue();
    void scheduleNext();
    void end();

    QWidget* m_window;
    Clock& m_clock;
    Perform m_perform;
    std::unique_ptr<Alarm> m_alarm;
    QList<PullStep> m_steps;
    qsizetype m_next = 0;
    std::chrono::microseconds m_start{};
    bool m_playing = false;
};

} // namespace zembrel
