/*
 * Turns an asset's name into its bytes, never more than the caller's cap, and words the error for
 * an asset that is not valid. The public readers settle the path first, then share one route that
 * splits between built-in resources and files on disk. The path opened and the name shown in
 * errors travel separately, so messages keep the name the caller knows.
 */
#include "assetfile.h"

#include <QResource>

#include "assetfolder.h"
#include "dictionary.h"
#include "error.h"
#include "filereading.h"
#include "packeddictionary.h"

namespace zembrel {

namespace {

std::optional<QByteArray> readResource(const QString& fileName, qint64 maxBytes)
{
    // Files built into the program are taken as they lie, or as they unpack,
    // without the further copy that reading them as a file makes.
    const QResource resource(fileName);
    if (!resource.isValid())
        cannotOpenFile(fileName, QStringLiteral("No such file or directory"));
    // The unpacked size is compared before anything is unpacked, so an oversized resource costs no
    // memory; one of exactly maxBytes passes.
    if (resource.uncompressedSize() > maxBytes)
        return std::nullopt;
    const QByteArray bytes = resource.uncompressedData();
    // Data that fails to unpack comes back empty or short, which only this comparison with the
    // declared size reveals.
    if (bytes.size() != resource.uncompressedSize())
        cannotReadFile(fileName, QStringLiteral("The built-in data is damaged"));
    return bytes;
}

std::optional<QByteArray> readFileAs(const QString& path, const QString& shownName, qint64 maxBytes)
{
    if (path.startsWith(u':'))
        return readResource(path, maxBytes);
    return readRegularFile(path, shownName, maxBytes);
}

QByteArray readWhole(const QString& path, const QString& shownName, qint64 maxBytes, AssetKind kind)
{
    std::optional<QByteArray> bytes = readFileAs(path, shownName, maxBytes);
    if (!bytes)
        throw invalidAsset(kind, shownName, QStringLiteral("the file is too large"));
    return *std::move(bytes);
}

} // namespace

std::optional<QByteArray> readAssetFile(const QString& fileName, qint64 maxBytes)
{
    return readFileAs(assetPath(fileName), fileName, maxBytes);
}

Error invalidAsset(AssetKind kind, const QString& fileName, const QString& problem)
{
    // Stands for AssetKind::Bitmap, and for any kind added without a branch below.
    const char* what = "Bitmap image";
    if (kind == AssetKind::Picture)
        what = "Picture";
    else if (kind == AssetKind::Sound)
        what = "Sound file";
    else if (kind == AssetKind::List)
        what = "Password list";
    // One arg call fills all three places at once, so a "%1" inside a file name is not replaced in
    // turn.
    return Error(
        QStringLiteral("%1 is not valid: \"%2\" (%3)").arg(QLatin1String(what), fileName, problem));
}

QByteArray readAssetFile(const QString& fileName, qint64 maxBytes, AssetKind kind)
{
    return readWhole(assetPath(fileName), fileName, maxBytes, kind);
}

QByteArray readAssetFile(const Asset& asset, qint64 maxBytes, AssetKind kind)
{
    // asset.file is opened as it stands, without assetPath.
    return readWhole(asset.file, asset.name, maxBytes, kind);
}

QString commonPasswordsListFile()
{
    return QStringLiteral(ZEMBREL_PASSWORD_LIST_NAME);
}

void loadCommonPasswords(const QString& fileName)
{
    // Made with the program, the file has one size: anything larger is not it.
    const QByteArray bytes =
        readAssetFile(fileName, qint64(commonPasswordsFile.size), AssetKind::List);
    // The cap stops only a longer file; a shorter or altered one gets as far as this check.
    if (!takeCommonPasswords(bytes))
        throw invalidAsset(AssetKind::List, fileName,
                           QStringLiteral("it is not the list this program was made with"));
}

} // namespace zembrel
