#pragma once

#include <QString>
#include <QStringList>

namespace zembrel {

// Where the program looks for its asset folder, in order: the folder it was
// started in, on Windows "assets" in the program's own folder (the zip's and
// the installer's layout), the build tree's "assets" beside the program's
// "bin", and the installed "share/zembrel/assets" beside the program's own
// folder.
QStringList assetFolderCandidates(const QString& startFolder, const QString& programFolder);

// The first candidate that holds the asset files; empty when none does.
QString findAssetFolder(const QString& startFolder, const QString& programFolder);

// Finds the asset folder, from which every asset file is then read (assetPath),
// and makes it the current directory too, where the sounds are played from.
// Where none is found the program stays in the folder it was started in, and
// reads from there; each file it then cannot open is reported when it is
// first needed, as any missing file is. Throws Error when the folder found
// cannot be entered.
void enterAssetFolder(const QString& programFolder);

// The asset folder every asset file is read from, once found or set; until
// then none, and a name is taken as it is.
void setAssetFolder(const QString& folder);
QString assetFolder();
// Where the asset of that name lies: in the asset folder; a name starting with
// ":" is built into the program, and an absolute one is taken as it is.
QString assetPath(const QString& name);

} // namespace zembrel
