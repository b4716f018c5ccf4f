#pragma once

#include <QStringList>

namespace zembrel {

// Where the asset folder may lie relative to the program's own folder, in
// the order they are looked at: the build tree's "assets" beside the
// program's "bin", and the installed "share/zembrel/assets"; on Windows
// first "assets" beside the program itself, the zip's and the installer's
// layout.
QStringList assetFoldersNearProgram();

} // namespace zembrel
