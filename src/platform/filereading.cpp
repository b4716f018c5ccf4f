/*
 * Turns a file name and a reason into a thrown Error, so neither function returns to its caller.
 */
#include "filereading.h"

#include "error.h"

namespace zembrel {

void cannotOpenFile(const QString& shownName, const QString& reason)
{
    // Both texts go in with one arg call, so a "%2" within a file name stays as it is.
    throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(shownName, reason));
}

void cannotReadFile(const QString& shownName, const QString& reason)
{
    throw Error(QStringLiteral("Cannot read file \"%1\". %2").arg(shownName, reason));
}

} // namespace zembrel
