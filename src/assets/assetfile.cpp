#include "assetfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <QScopeGuard>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "dictionary.h"
#include "error.h"
#include "packeddictionary.h"

namespace zembrel {

namespace {

[[noreturn]] void cannotOpen(const QString& fileName, const QString& reason)
{
    throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason));
}

[[noreturn]] void cannotRead(const QString& fileName, const QString& reason)
{
    throw Error(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, reason));
}

std::optional<QByteArray> readResource(const QString& fileName, qint64 maxBytes)
{
    // Files built into the program are taken as they lie, or as they unpack,
    // without the further copy that reading them as a file makes.
    const QResource resource(fileName);
    if (!resource.isValid())
        cannotOpen(fileName, QStringLiteral("No such file or directory"));
    if (resource.uncompressedSize() > maxBytes)
        return std::nullopt;
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() != resource.uncompressedSize())
        cannotRead(fileName, QStringLiteral("The built-in data is damaged"));
    return bytes;
}

#ifdef Q_OS_UNIX

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return systemReason(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("It is a named pipe, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("It is a device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("It is a socket, not a regular file");
    return QStringLiteral("It is not a regular file");
}

std::optional<QByteArray> readFile(const QString& fileName, qint64 maxBytes)
{
    // Opened without waiting, so that a named pipe or a device in the
    // asset folder cannot hold the program; what was opened is then checked
    // for what it is, not what its name says.
    const QByteArray path = QFile::encodeName(fileName);
    int fd;
    do {
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        cannotOpen(fileName, systemReason(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        cannotOpen(fileName, systemReason(errno));
    if (!S_ISREG(info.st_mode))
        cannotOpen(fileName, kindOf(info.st_mode));
    if (info.st_size > maxBytes)
        return std::nullopt;

    // The file may change while it is read: never more than the cap is
    // taken, and one byte past it means it has grown too large.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (done > maxBytes)
                return std::nullopt;
            bytes.resize(qsizetype(std::min(maxBytes + 1, std::max(done * 2, done + 65536))));
        }
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            cannotRead(fileName, systemReason(errno));
        }
        if (got == 0)
            break;
        done += got;
    }
    if (done > maxBytes)
        return std::nullopt;
    bytes.truncate(qsizetype(done));
    return bytes;
}

#else

std::optional<QByteArray> readFile(const QString& fileName, qint64 maxBytes)
{
    // Windows keeps pipes and devices out of the file namespace that relative
    // names reach; still, only a plain file is read.
    const QFileInfo info(fileName);
    if (info.isDir())
        cannotOpen(fileName, QStringLiteral("Is a directory"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        cannotOpen(fileName, file.errorString());
    if (!file.isSequential() && file.size() > maxBytes)
        return std::nullopt;
    if (file.isSequential())
        cannotOpen(fileName, QStringLiteral("It is not a regular file"));
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        cannotRead(fileName, file.errorString());
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return bytes;
}

#endif

} // namespace

std::optional<QByteArray> readAssetFile(const QString& fileName, qint64 maxBytes)
{
    if (fileName.startsWith(u':'))
        return readResource(fileName, maxBytes);
    return readFile(fileName, maxBytes);
}

Error invalidAsset(AssetKind kind, const QString& fileName, const QString& problem)
{
    const char* what = "Bitmap image";
    if (kind == AssetKind::Picture)
        what = "Picture";
    else if (kind == AssetKind::Sound)
        what = "Sound file";
    else if (kind == AssetKind::List)
        what = "Password list";
    return Error(
        QStringLiteral("%1 is not valid: \"%2\" (%3)").arg(QLatin1String(what), fileName, problem));
}

QByteArray readAssetFile(const QString& fileName, qint64 maxBytes, AssetKind kind)
{
    std::optional<QByteArray> bytes = readAssetFile(fileName, maxBytes);
    if (!bytes)
        throw invalidAsset(kind, fileName, QStringLiteral("the file is too large"));
    return *std::move(bytes);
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
    if (!takeCommonPasswords(bytes))
        throw invalidAsset(AssetKind::List, fileName,
                           QStringLiteral("it is not the list this program was made with"));
}

} // namespace zembrel
