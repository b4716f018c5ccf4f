#include "assetfile.h"

#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QResource>

#include "error.h"

namespace zembrel {

std::optional<QByteArray> readAssetFile(const QString& fileName, qint64 maxBytes)
{
    // Opening a folder succeeds on some systems and fails with a vague text on
    // others; say plainly what is in the way.
    if (QFileInfo(fileName).isDir()) {
        const auto reason = std::make_error_code(std::errc::is_a_directory).message();
        throw Error(QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(fileName, QString::fromStdString(reason)));
    }
    // Files built into the program are taken as they lie, or as they unpack,
    // without the further copy that reading them as a file makes.
    if (fileName.startsWith(u':')) {
        const QResource resource(fileName);
        if (resource.isValid()) {
            if (resource.uncompressedSize() > maxBytes)
                return std::nullopt;
            const QByteArray bytes = resource.uncompressedData();
            if (bytes.size() != resource.uncompressedSize())
                throw Error(QStringLiteral("Cannot read file \"%1\". The built-in data is damaged")
                                .arg(fileName));
            return bytes;
        }
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    if (file.size() > maxBytes)
        return std::nullopt;

    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
    return bytes;
}

} // namespace zembrel
