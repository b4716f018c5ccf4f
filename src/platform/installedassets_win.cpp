#include "installedassets.h"

namespace zembrel {

QStringList assetFoldersNearProgram()
{
    // The Windows zip and installer put the asset folder beside the program.
    return {QStringLiteral("assets"), QStringLiteral("../assets"),
            QStringLiteral("../share/zembrel/assets")};
}

} // namespace zembrel
