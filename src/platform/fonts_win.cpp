#include "fonts.h"

namespace zembrel {

void addPlatformFaces()
{
    // Windows has Tahoma itself, and Segoe UI.
}

} // namespace zembrel
