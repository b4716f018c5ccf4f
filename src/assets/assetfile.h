#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "assetcatalogue.h"
#include "error.h"

namespace zembrel {

// Reads an asset file whole. A relative name is looked up in the asset folder
// (assetPath); a name starting with ":" is a file built into the program. Only a regular file is
// read: the open never waits, and a folder, named pipe, device or socket is refused. Throws Error
// when the file cannot be had:
//   Cannot open file "<name>". <system reason, or what the file is>
//   Cannot read file "<name>". <system reason>
// A file larger than maxBytes, or one that grows past it while it is read,
// is not read: the result is empty then. Never more than maxBytes + 1 bytes
// are taken.
std::optional<QByteArray> readAssetFile(const QString& fileName, qint64 maxBytes);

// What an asset file is meant to hold, for the message that says it does not.
enum class AssetKind
{
    Bitmap,  // Bitmap image is not valid: "<name>" (<problem>)
    Picture, // Picture is not valid: "<name>" (<problem>)
    Sound,   // Sound file is not valid: "<name>" (<problem>)
    List,    // Password list is not valid: "<name>" (<problem>)
};
Error invalidAsset(AssetKind kind, const QString& fileName, const QString& problem);

// readAssetFile, with a file past the cap refused as an invalid asset of its
// kind: "the file is too large".
QByteArray readAssetFile(const QString& fileName, qint64 maxBytes, AssetKind kind);
// The same for an asset the catalogue gave: read from its file, named by its name.
QByteArray readAssetFile(const Asset& asset, qint64 maxBytes, AssetKind kind);

// The asset folder's packed common-password list, where the program takes the
// list from a file (the browser's build): ZEMBREL_PASSWORD_LIST_NAME.
QString commonPasswordsListFile();
// Reads that file and takes the list from it. Throws Error naming the file when
// it cannot be read, or is not the list the program was made with.
void loadCommonPasswords(const QString& fileName);

} // namespace zembrel
