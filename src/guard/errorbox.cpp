#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

#include "pagealert.h"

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
    QWidget* parent = QApplication::activeWindow();
    if (!parent && owner)
        parent = owner->window();
    // Modal, but without an event loop of its own: the handler that failed
    // has ended, and the program's one loop runs the box.
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationName(), text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
    alertThePage(text);
}

void setErrorBoxSinkForTests(std::function<void(const QString&)> sink)
{
    errorBoxSink() = std::move(sink);
}

} // namespace zembrel
