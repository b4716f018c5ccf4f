/*
 * Measures label texts and resizes the labels' widths to match.
 */
#include "caption.h"

#include <algorithm>

#include <QLabel>

namespace zembrel {

void setTextAndWidth(QLabel* label, const QString& text)
{
    // Polishing applies a style sheet's font; without it the width could be measured in another
    // font.
    label->ensurePolished();
    label->setText(text);
    const int width = text.isEmpty() ? 5 : label->fontMetrics().horizontalAdvance(text);
    label->resize(std::max(width, 5), label->height());
}

void fitWidthsToTexts(std::initializer_list<QLabel*> labels)
{
    for (QLabel* label : labels)
        setTextAndWidth(label, label->text());
}

} // namespace zembrel
