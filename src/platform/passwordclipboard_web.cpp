#include "passwordclipboard.h"

#include <map>
#include <string>
#include <utility>

#include <QMetaObject>
#include <QPointer>

#include <emscripten.h>
#include <emscripten/bind.h>

#include "error.h"

// The page's clipboard takes the text through navigator.clipboard, which
// answers with a promise: the browser may ask its settings or the user first.
// Its answer comes back to Module.zembrelClipboardAnswered with the write's
// number and, for a refusal, the browser's name for it. Returns 0 when the
// page has no clipboard at all (a page not served securely).
// clang-format off
EM_JS(int, zembrel_write_clipboard, (const char* text, int write), {
    const clipboard = navigator.clipboard;
    if (!clipboard || !clipboard.writeText)
        return 0;
    clipboard.writeText(UTF8ToString(text)).then(
        () => Module.zembrelClipboardAnswered(write, ""),
        (error) => Module.zembrelClipboardAnswered(write, String((error && error.name) || error || "Error")));
    return 1;
});
// clang-format on

namespace zembrel {

namespace {

struct PendingWrite
{
    QPointer<QObject> context;
    ClipboardRefused refused;
};

std::map<int, PendingWrite>& pendingWrites()
{
    static std::map<int, PendingWrite> writes;
    return writes;
}

void clipboardAnswered(int write, const std::string& refusal)
{
    auto found = pendingWrites().find(write);
    if (found == pendingWrites().end())
        return;
    PendingWrite pending = std::move(found->second);
    pendingWrites().erase(found);
    if (refusal.empty() || !pending.context)
        return;
    const QString message =
        QStringLiteral("Cannot open clipboard: the browser refused to write to it (%1); "
                       "the password was not copied")
            .arg(QString::fromStdString(refusal));
    // Told from the program's own loop, not from inside the browser's answer.
    QMetaObject::invokeMethod(
        pending.context, [refused = std::move(pending.refused), message] { refused(message); },
        Qt::QueuedConnection);
}

} // namespace

void copyPassword(const QString& text, QObject* context, ClipboardRefused refused)
{
    static int lastWrite = 0;
    const int write = ++lastWrite;
    pendingWrites().emplace(write, PendingWrite{context, std::move(refused)});
    if (zembrel_write_clipboard(text.toUtf8().constData(), write) == 0) {
        pendingWrites().erase(write);
        throw Error(
            QStringLiteral("Cannot open clipboard: the browser gives this page no clipboard"));
    }
}

void markSecret(QMimeData&)
{
    // A browser's clipboard takes plain text only, and has no mark that keeps
    // an entry out of a clipboard history.
}

} // namespace zembrel

EMSCRIPTEN_BINDINGS(zembrel_clipboard)
{
    emscripten::function("zembrelClipboardAnswered", &zembrel::clipboardAnswered);
}
