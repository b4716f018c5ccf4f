#pragma once

#include <QString>

class QMimeData;

namespace zembrel {

// Puts the text on the clipboard exactly as given, replacing what was there,
// and marks it secret so that clipboard managers which honour the mark keep
// no history of it; on Windows, clipboard history and the cloud clipboard
// leave it out too. Raises Error when the clipboard cannot be taken.
void copyPassword(const QString& text);

// Adds to the clipboard's data the marks that keep it out of clipboard
// histories, as each platform's clipboard takes them: one backend for each.
void markSecret(QMimeData& data);

// The Windows clipboard formats that keep a password out of clipboard
// monitors, the clipboard history and the cloud clipboard.
inline constexpr const char* windowsPrivacyFormats[] = {
    "ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard"};

} // namespace zembrel
