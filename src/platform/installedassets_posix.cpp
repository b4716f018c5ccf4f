/*
 * Lists the build tree's folder before the installed one, both relative paths.
 */
#include "installedassets.h"

namespace zembrel {

QStringList assetFoldersNearProgram()
{
    return {QStringLiteral("../assets"), QStringLiteral("../share/zembrel/assets")};
}

} // namespace zembrel
