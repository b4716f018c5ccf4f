#pragma once

#include <chrono>

#include <QElapsedTimer>

// Paces the spin's frames by the clock. Between frames the event loop runs,
// so the window repaints and stays responsive to the desktop, but user input
// is held back until the spin ends, as a busy window would hold it.
class FramePacer
{
public:
    // A whole spin shows 400 paced frames in about three seconds.
    static constexpr std::chrono::microseconds defaultFrameTime{7500};

    FramePacer();

    // Waits until the next frame is due.
    void waitNextFrame();

    // Keeps the event loop running, user input held back, for a while.
    static void pause(std::chrono::milliseconds duration);

    // Tests run spins at full speed: a zero frame time shows every frame at
    // once and processes no events. Not a user setting.
    static void setFrameTimeForTests(std::chrono::microseconds frameTime);
    static std::chrono::microseconds frameTime();

private:
    QElapsedTimer m_clock;
    qint64 m_frames = 0;
};
