/*
 * Keeps an error's text also as UTF-8 for what(), and ends error box messages with punctuation.
 */
#include "error.h"

namespace zembrel {

Error::Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

QString errorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

} // namespace zembrel
