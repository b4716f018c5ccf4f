#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <optional>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "accessibility.h"
#include "assetfolder.h"
#include "bitmaploader.h"
#include "errorbox.h"
#include "fonts.h"
#include "sessionbus.h"
#include "tform1.h"
#include "warmup.h"

int main(int argc, char* argv[])
{
#ifdef __GLIBC__
    // Pictures and the files they are read from take a megabyte or more each
    // for a moment. glibc raises its mmap threshold past the first such block
    // freed and from then on keeps them on the heap, where the memory stays
    // after they are freed; a fixed threshold gives it back at once.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    zembrel::askForNoSessionBusUnlessRunning();
    zembrel::WarmUp fontConfiguration(zembrel::loadFontConfiguration);
    QApplication app(argc, argv);
    std::optional<zembrel::WarmUp> sessionBus;
    if (zembrel::sessionBusRunning())
        sessionBus.emplace(zembrel::connectSessionBus);
    fontConfiguration.wait();
    QApplication::setApplicationName(QStringLiteral("Zembrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zembrel.Zembrel"));
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(zembrel::readPicture(QStringLiteral(":/layout/icon32.png")))));
    zembrel::installFonts();
    zembrel::installAccessibility();

    // Making the window is guarded like every handler: an error shows the
    // box, and the program ends with a failing code.
    int code = 1;
    zembrel::guarded(nullptr, [&] {
        zembrel::enterAssetFolder(QCoreApplication::applicationDirPath());
        TForm1 Form1;
        Form1.show();
        code = app.exec();
    });
    return code;
}
