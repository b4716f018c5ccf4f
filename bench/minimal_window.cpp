// The yardstick of the start-up and memory figures: the least a Qt Widgets
// program can show, one label in a window, built like the program itself.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Zembrel"));
    label.setWindowTitle(QStringLiteral("Minimal window"));
    label.show();
    return app.exec();
}
