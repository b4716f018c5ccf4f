#include "pagealert.h"

#include <emscripten.h>

// The page's #alert (index.html) takes the text; the same text twice is told
// twice, as a second error box would be.
// clang-format off
EM_JS(void, zembrel_alert_the_page, (const char* text), {
    const alert = document.getElementById("alert");
    if (!alert)
        return;
    alert.textContent = "";
    alert.textContent = UTF8ToString(text);
});
// clang-format on

namespace zembrel {

void alertThePage(const QString& text)
{
    zembrel_alert_the_page(text.toUtf8().constData());
}

} // namespace zembrel
