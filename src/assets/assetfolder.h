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

// Makes the asset folder the current directory, where the program opens its
// pictures and sounds by relative name. Where none is found the program stays
// in the folder it was started in, and each file it then cannot open is
// reported when it is first needed, as any missing file is. Throws Error when
// the folder found cannot be entered.
void enterAssetFolder(const QString& programFolder);

} // namespace zembrel
