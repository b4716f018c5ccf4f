/*
 * Holds a series of frames to a fixed beat by running an event loop until each is due. The frame
 * time is shared by all pacers, while each pacer counts its own frames from its construction.
 */
#include "framepacer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {
std::chrono::microseconds currentFrameTime = FramePacer::defaultFrameTime;

void runEventsFor(std::chrono::microseconds duration)
{
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(duration);
    if (ms.count() <= 0) {
        // A late frame does not wait, but pending events still get one pass, so the window can
        // repaint.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

FramePacer::FramePacer()
{
    m_clock.start();
}

void FramePacer::waitNextFrame()
{
    if (currentFrameTime.count() == 0)
        return;
    ++m_frames;
    // Frames are due at fixed times from the start, so a late frame does not
    // push the later ones back.
    const auto due = currentFrameTime * m_frames;
    // With frames of 7500 µs, the third is due at 22500 µs; 20000 µs in, the 2500 µs left are
    // rounded up to 3 ms.
    const auto now = std::chrono::nanoseconds(m_clock.nsecsElapsed());
    runEventsFor(std::chrono::duration_cast<std::chrono::microseconds>(due - now));
}

void FramePacer::pause(std::chrono::milliseconds duration)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < duration.count())
        runEventsFor(duration - std::chrono::milliseconds(clock.elapsed()));
}

void FramePacer::setFrameTimeForTests(std::chrono::microseconds frameTime)
{
    currentFrameTime = frameTime;
}

std::chrono::microseconds FramePacer::frameTime()
{
    return currentFrameTime;
}
