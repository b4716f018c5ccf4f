#include "filereading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QScopeGuard>

namespace zembrel {

namespace {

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

} // namespace

std::optional<QByteArray> readRegularFile(const QString& path, const QString& shownName,
                                          qint64 maxBytes)
{
    // Opened without waiting, so that a named pipe or a device in the
    // asset folder cannot hold the program; what was opened is then checked
    // for what it is, not what its name says.
    const QByteArray encoded = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        cannotOpenFile(shownName, systemReason(errno));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    struct stat info = {};
    if (::fstat(fd, &info) != 0)
        cannotOpenFile(shownName, systemReason(errno));
    if (!S_ISREG(info.st_mode))
        cannotOpenFile(shownName, kindOf(info.st_mode));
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
            cannotReadFile(shownName, systemReason(errno));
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

} // namespace zembrel
