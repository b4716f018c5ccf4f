#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "accessibility.h"
#include "fonts.h"
#include "tform1.h"

int main(int argc, char* argv[])
{
    zembrel::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    fontConfig.wait();
    QApplication::setApplicationName(QStringLiteral("Zembrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zembrel.Zembrel"));
    QApplication::setWindowIcon(QIcon(QPixmap(QStringLiteral(":/layout/icon32.png"))));
    zembrel::installFonts();
    zembrel::installAccessibility();

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
