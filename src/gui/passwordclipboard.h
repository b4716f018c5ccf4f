#pragma once

#include <QString>
#include <QStringView>

namespace zembrel {

// Puts the text on the clipboard exactly as given, replacing what was there,
// and marks it secret so that clipboard managers which honour the mark keep
// no history of it; on Windows, clipboard history and the cloud clipboard
// leave it out too. Raises Error when the clipboard cannot be taken.
void copyPassword(const QString& text);

// The MIME type under which Qt puts data on the Windows clipboard as the
// registered clipboard format of the given name.
QString windowsClipboardFormat(QStringView name);

} // namespace zembrel
