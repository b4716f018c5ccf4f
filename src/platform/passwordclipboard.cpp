#include "passwordclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "error.h"

namespace zembrel {

void copyPassword(const QString& text, QObject*, ClipboardRefused)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        throw Error(QStringLiteral("Cannot open clipboard: there is no clipboard on this display"));

    auto* data = new QMimeData;
    data->setText(text);
    markSecret(*data);
    clipboard->setMimeData(data);

    // While we own the clipboard it hands back our own data; anything else
    // means the display gave the clipboard to someone else.
    if (clipboard->mimeData() != data)
        throw Error(QStringLiteral("Cannot open clipboard: the display refused to hand it over"));
}

} // namespace zembrel
