#include <memory>

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "accessibility.h"
#include "assetcatalogue.h"
#include "assetfolder.h"
#include "bitmaploader.h"
#include "errorbox.h"
#include "fonts.h"
#include "sessionbus.h"
#include "tform1.h"

int main(int argc, char* argv[])
{
    zembrel::askForNoSessionBusUnlessRunning();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zembrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zembrel.Zembrel"));
    QApplication::setWindowIcon(QIcon(
        QPixmap::fromImage(zembrel::readPicture(zembrel::layoutResource(zembrel::iconPicture)))));
    zembrel::installFonts();
    zembrel::installAccessibility();

    // Making the window is guarded like every handler: an error shows the
    // box, and once it is closed the program ends with a failing code.
    std::unique_ptr<TForm1> Form1;
    zembrel::guarded(nullptr, [&] {
        zembrel::enterAssetFolder(QCoreApplication::applicationDirPath());
        Form1 = std::make_unique<TForm1>();
        Form1->show();
    });
    const int code = app.exec();
    return Form1 ? code : 1;
}
