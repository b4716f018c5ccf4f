#pragma once

class QWidget;

namespace zembrel {

// Shows the program's first window at its own size and with its frame.
void showFirstWindow(QWidget& window);

} // namespace zembrel
