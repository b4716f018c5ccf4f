#include "pullplayer.h"

#include <exception>

#include <QWidget>

#include "clock.h"
#include "errorbox.h"

namespace zembrel {

PullPlayer::PullPlayer(QWidget* window, Clock& clock, Perform perform)
    : QObject(window), m_window(window), m_clock(clock), m_perform(std::move(perform)),
      m_alarm(clock.alarm([this] { ring(); }))
{
}

PullPlayer::~PullPlayer() = default;

void PullPlayer::play(QList<PullStep> steps)
{
    Q_ASSERT(!m_playing);
    m_steps = std::move(steps);
    m_next = 0;
    m_playing = true;
    m_start = m_clock.now();
    ring();
}

void PullPlayer::stop()
{
    if (m_playing)
        end();
}

void PullPlayer::end()
{
    m_alarm->cancel();
    m_steps.clear();
    m_next = 0;
    m_playing = false;
    Q_EMIT finished();
}

void PullPlayer::ring()
{
    // A step that throws leaves no step to come. Ending the pull tells the
    // window, which can fail in its turn: both errors are reported, the
    // step's last, so that its box is on top.
    std::exception_ptr failure;
    try {
        performDue();
    } catch (...) {
        failure = std::current_exception();
    }
    guarded(m_window, [this] { scheduleNext(); });
    if (failure)
        guarded(m_window, [&] { std::rethrow_exception(failure); });
}

void PullPlayer::performDue()
{
    const auto now = m_clock.now() - m_start;
    while (m_next < m_steps.size() && m_steps[m_next].due <= now) {
        const PullStep& step = m_steps[m_next++];
        try {
            m_perform(step);
        } catch (...) {
            m_next = m_steps.size();
            throw;
        }
    }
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
    m_alarm->setAt(m_start + m_steps[m_next].due);
}

} // namespace zembrel
