#include "assetfile.h"

#include <system_error>

#include <QFile>
#include <QFileInfo>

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
