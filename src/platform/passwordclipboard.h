#pragma once

#include <functional>

#include <QString>

class QMimeData;
class QObject;

namespace zembrel {

// Puts the text on the clipboard exactly as given, replacing what was there,
// and marks it secret so that clipboard managers which honour the mark keep
// no history of it; on Windows, clipboard history and the cloud clipboard
// leave it out too. Raises Error when the clipboard cannot be taken.
//
// The browser's clipboard answers later, once the browser has asked its
// settings or the user: a refusal then comes to `refused`, with the message
// the error box shows, on the event loop and only while `context` lives. The
// desktop's clipboard answers at once and never calls it.
using ClipboardRefused = std::function<void(const QString& message)>;
void copyPassword(const QString& text, QObject* context, ClipboardRefused refused);

// Adds to the clipboard's data the marks that keep it out of clipboard
// histories, as each platform's clipboard takes them: one backend for each.
void markSecret(QMimeData& data);

// The Windows clipboard formats that keep a password out of clipboard
// monitors, the clipboard history and the cloud clipboard.
inline constexpr const char* windowsPrivacyFormats[] = {
    "ExcludeClipboardContentFromMonitorProcessing", "CanIncludeInClipboardHistory",
    "CanUploadToCloudClipboard"};

} // namespace zembrel
