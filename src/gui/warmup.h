#pragma once

#include <functional>
#include <thread>

namespace zembrel {

// Runs a piece of start-up work on a thread of its own, while the main thread
// goes on making the application and its window. wait() returns once the work
// is done; the destructor waits too.
class WarmUp
{
public:
    explicit WarmUp(std::function<void()> work);
    ~WarmUp() { wait(); }
    WarmUp(const WarmUp&) = delete;
    WarmUp& operator=(const WarmUp&) = delete;

    void wait();

private:
    std::thread m_thread;
};

// Reads the system's font configuration, a good part of the program's start.
// Qt's font database finds it loaded and goes on from there, so the main
// thread waits for it before it first uses a font. Does nothing where
// fontconfig does not configure the fonts.
void loadFontConfiguration();

} // namespace zembrel
