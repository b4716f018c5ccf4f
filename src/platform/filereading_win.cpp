#include "filereading.h"

#include <QFile>
#include <QFileInfo>

namespace zembrel {

std::optional<QByteArray> readRegularFile(const QString& path, const QString& shownName,
                                          qint64 maxBytes)
{
    // Windows keeps pipes and devices out of the file namespace that relative
    // names reach; still, only a plain file is read.
    const QFileInfo info(path);
    if (info.isDir())
        cannotOpenFile(shownName, QStringLiteral("Is a directory"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        cannotOpenFile(shownName, file.errorString());
    if (!file.isSequential() && file.size() > maxBytes)
        return std::nullopt;
    if (file.isSequential())
        cannotOpenFile(shownName, QStringLiteral("It is not a regular file"));
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        cannotReadFile(shownName, file.errorString());
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

} // namespace zembrel
