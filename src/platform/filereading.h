#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace zembrel {

// Reads the file at path whole, if it is a regular file: the open never
// waits, and a folder, named pipe, device or socket is refused. Throws Error
// naming the file as shownName:
//   Cannot open file "<shownName>". <system reason, or what the file is>
//   Cannot read file "<shownName>". <system reason>
// A file larger than maxBytes, or one that grows past it while it is read, is
// not read: the result is empty then. Never more than maxBytes + 1 bytes are
// taken. One backend for each way the system reads files.
std::optional<QByteArray> readRegularFile(const QString& path, const QString& shownName,
                                          qint64 maxBytes);

// The two messages every reader of a file gives.
[[noreturn]] void cannotOpenFile(const QString& shownName, const QString& reason);
[[noreturn]] void cannotReadFile(const QString& shownName, const QString& reason);

} // namespace zembrel
