#pragma once

#include <QString>

namespace zembrel {

// Puts the text on the clipboard exactly as given, replacing what was there,
// and marks it secret so that clipboard managers which honour the mark keep
// no history of it. Raises Error when the clipboard cannot be taken.
void copyPassword(const QString& text);

} // namespace zembrel
