/*
 * Shows an error in a box that blocks until it is closed, or hands the text to a sink if one is
 * set.
 */
#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

namespace zembrel {

namespace {
std::function<void(const QString&)>& errorBoxSink()
{
    static std::function<void(const QString&)> sink;
    return sink;
}
} // namespace

void showErrorBox(QWidget* owner, const QString& message)
{
    const QString text = errorBoxText(message);
    if (errorBoxSink()) {
        errorBoxSink()(text);
        return;
    }
    // The active window comes first, so that an error raised in an open dialog shows its box over
    // that dialog.
    QWidget* parent = QApplication::activeWindow();
    if (!parent && owner)
        parent = owner->window();
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void setErrorBoxSinkForTests(std::function<void(const QString&)> sink)
{
    errorBoxSink() = std::move(sink);
}

} // namespace zembrel
