#include "passwordclipboard.h"

namespace zembrel {

void markSecret(QMimeData&)
{
    // A browser's clipboard takes one type of content at a time: the text
    // goes alone.
}

} // namespace zembrel
