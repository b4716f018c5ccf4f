#pragma once

#include <exception>

#include <QByteArray>
#include <QString>

namespace zembrel {

// An error the user is told about: it ends the handler that raised it and
// every handler that called it, and the error box shows its message.
class Error : public std::exception
{
public:
    explicit Error(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The error box's text: a full stop is added unless the message already ends
// in a character whose code is at most that of "." (".", "!", a space, a line break).
QString errorBoxText(const QString& message);

} // namespace zembrel
