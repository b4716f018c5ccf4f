#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "pull.h"

class QWidget;

namespace zembrel {

// Plays a pull's steps on time from the event loop: each step when it is due,
// one timer shot to the next. A step that throws ends the pull there, and the
// error box reports it; what the earlier steps showed stays.
class PullPlayer : public QObject
{
    Q_OBJECT

public:
    using Perform = std::function<void(const PullStep&)>;

    // window: where the error box belongs. perform shows one step.
    PullPlayer(QWidget* window, Perform perform);

    void play(QList<PullStep> steps);
    // Ends the pull now; the steps not yet due never run.
    void stop();
    bool isPlaying() const { return m_playing; }

    // 1 plays at the pull's own pace; 0 plays every step at the next turn of
    // the event loop, as the tests do. Not a user setting.
    void setTimeScale(double scale) { m_timeScale = scale; }

Q_SIGNALS:
    // The pull ended: all its steps shown, stopped, or ended by an error.
    void finished();

private:
    void advance();
    void scheduleNext();
    void end();
    std::chrono::microseconds elapsed() const;

    QWidget* m_window;
    Perform m_perform;
    QList<PullStep> m_steps;
    qsizetype m_next = 0;
    bool m_playing = false;
    QTimer m_timer;
    QElapsedTimer m_clock;
    double m_timeScale = 1.0;
};

} // namespace zembrel
