/*
 * Runs work on a thread from construction until wait() joins it.
 */
#include "warmup.h"

#ifdef ZEMBREL_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace zembrel {

WarmUp::WarmUp(std::function<void()> work) : m_thread(std::move(work)) {}

void WarmUp::wait()
{
    // False once joined, so the destructor can wait again after an explicit wait().
    if (m_thread.joinable())
        m_thread.join();
}

void loadFontConfiguration()
{
#ifdef ZEMBREL_FONTCONFIG
    FcInit();
#endif
}

} // namespace zembrel
