#pragma once

#include <functional>
#include <new>

#include <QString>

#include "error.h"

class QWidget;

namespace zembrel {

// Shows the error box: caption "Zembrel", the message (with the full stop rule
// of errorBoxText), the stop icon and one OK button, modal over the active window.
// It returns at once; the box stays until OK closes it.
void showErrorBox(QWidget* owner, const QString& message);

// Tests take the box's text instead of a modal box; an empty sink restores the box.
void setErrorBoxSinkForTests(std::function<void(const QString& text)> sink);

// Every entry from Qt into our handlers goes through here: an error ends the
// handler and whatever it called, the box reports it, and the program goes on.
// No exception ever unwinds into Qt's frames.
template <typename Handler> void guarded(QWidget* owner, Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const Error& error) {
        showErrorBox(owner, error.message());
    } catch (const std::bad_alloc&) {
        showErrorBox(owner, QStringLiteral("Out of memory"));
    } catch (const std::exception& error) {
        showErrorBox(owner, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace zembrel
