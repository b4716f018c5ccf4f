#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace zembrel {

// Reads an asset file whole. A relative name is looked up from the current
// directory, which is the asset folder. Throws Error when the file cannot be
// had:
//   Cannot open file "<name>". <system reason>
//   Cannot read file "<name>". <system reason>
// A file larger than maxBytes is not read: the result is empty then.
std::optional<QByteArray> readAssetFile(const QString& fileName, qint64 maxBytes);

} // namespace zembrel
