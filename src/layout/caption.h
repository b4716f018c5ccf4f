#pragma once

#include <initializer_list>

#include <QString>

class QLabel;

namespace zembrel {

// Sets a label's text and sizes the label to it, as the window's text labels
// do: the width follows the text (5 pixels when empty), the height stays.
void setTextAndWidth(QLabel* label, const QString& text);
// Sizes each label to the text it shows, in the font it is shown in.
void fitWidthsToTexts(std::initializer_list<QLabel*> labels);

} // namespace zembrel
