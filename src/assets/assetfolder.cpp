#include "assetfolder.h"

#include <QDir>
#include <QFileInfo>

#include "assetcatalogue.h"
#include "error.h"
#include "installedassets.h"

namespace zembrel {

QStringList assetFolderCandidates(const QString& startFolder, const QString& programFolder)
{
    const QDir program(programFolder);
    QStringList candidates{QDir::cleanPath(startFolder)};
    for (const QString& near : assetFoldersNearProgram())
        candidates.append(QDir::cleanPath(program.filePath(near)));
    return candidates;
}

QString findAssetFolder(const QString& startFolder, const QString& programFolder)
{
    // The first spin frame stands for the whole folder: every pull needs it.
    // Whatever stands under its name marks the folder, a folder, a pipe or a
    // broken link too: that is the file's fault, and reading it says so.
    for (const QString& folder : assetFolderCandidates(startFolder, programFolder)) {
        const QFileInfo marker(QDir(folder).filePath(spinFrameFile(1)));
        if (marker.exists() || marker.isSymLink())
            return folder;
    }
    return {};
}

namespace {

// Set once at start, before the window is made.
QString& folderFound()
{
    static QString folder;
    return folder;
}

} // namespace

void enterAssetFolder(const QString& programFolder)
{
    const QString start = QDir::currentPath();
    const QString folder = findAssetFolder(start, programFolder);
    if (folder.isEmpty() || folder == QDir::cleanPath(start)) {
        setAssetFolder(start);
        return;
    }
    if (!QDir::setCurrent(folder))
        throw Error(QStringLiteral("Cannot enter the asset folder \"%1\"")
                        .arg(QDir::toNativeSeparators(folder)));
    setAssetFolder(folder);
}

void setAssetFolder(const QString& folder)
{
    folderFound() = folder;
}

QString assetFolder()
{
    return folderFound();
}

QString assetPath(const QString& name)
{
    if (name.startsWith(u':') || folderFound().isEmpty())
        return name;
    return QDir(folderFound()).filePath(name);
}

} // namespace zembrel
