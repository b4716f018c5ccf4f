#include "pullplayer.h"

#include <cmath>
#include <exception>

#include <QWidget>

#include "errorbox.h"

namespace zembrel {

PullPlayer::PullPlayer(QWidget* window, Perform perform)
    : QObject(window), m_window(window), m_perform(std::move(perform))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { guarded(m_window, [this] { advance(); }); });
}

void PullPlayer::play(QList<PullStep> steps)
{
    Q_ASSERT(!m_playing);
    m_steps = std::move(steps);
    m_next = 0;
    m_playing = true;
    m_clock.start();
    scheduleNext();
}

void PullPlayer::stop()
{
    if (m_playing)
        end();
}

void PullPlayer::end()
{
    m_timer.stop();
    m_steps.clear();
    m_next = 0;
    m_playing = false;
    Q_EMIT finished();
}

std::chrono::microseconds PullPlayer::elapsed() const
{
    if (m_timeScale <= 0)
        return std::chrono::microseconds::max();
    return std::chrono::microseconds(qint64(double(m_clock.nsecsElapsed()) / 1000.0 / m_timeScale));
}

void PullPlayer::advance()
{
    // Whether the due steps went well or one threw, the pull goes on only
    // while steps are left. Ending it tells the window, which can fail in its
    // turn, so it runs here in the open and never in a destructor: an error
    // of a step reaches the box with the pull ended, and so does one of the end.
    std::exception_ptr failure;
    const auto now = elapsed();
    try {
        while (m_next < m_steps.size() && m_steps[m_next].due <= now)
            m_perform(m_steps[m_next++]);
    } catch (...) {
        m_next = m_steps.size();
        failure = std::current_exception();
    }
    if (!failure) {
        scheduleNext();
        return;
    }
    // Both errors are reported, the step's last, so that its box is on top.
    guarded(m_window, [this] { scheduleNext(); });
    std::rethrow_exception(failure);
}

void PullPlayer::scheduleNext()
{
    if (!m_playing)
        return;
    if (m_next >= m_steps.size()) {
        end();
        return;
    }
    // Steps are due at fixed times from the start, so a late one does not
    // push the later ones back.
    if (m_timeScale <= 0) {
        m_timer.start(0);
        return;
    }
    const double waitMs = double((m_steps[m_next].due - elapsed()).count()) / 1000.0 * m_timeScale;
    m_timer.start(std::max(0, int(std::ceil(waitMs))));
}

} // namespace zembrel
