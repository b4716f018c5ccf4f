#pragma once

#include <QString>

class QLabel;

namespace zembrel {

// Sets a label's text and sizes the label to it, as the window's text labels
// do: the width follows the text (5 pixels when empty), the height stays.
void setCaption(QLabel* label, const QString& text);

} // namespace zembrel
