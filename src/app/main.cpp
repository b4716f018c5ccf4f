#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <QApplication>
#include <QIcon>

#include "accessibility.h"
#include "assetcatalogue.h"
#include "assetfolder.h"
#include "errorbox.h"
#include "firstwindow.h"
#include "fonts.h"
#include "sessionbus.h"
#include "tform1.h"

namespace {

constexpr const char* usage = "Usage: zembrel [Qt options]\n"
                              "       zembrel --help | --version\n"
                              "Opens the Zembrel window: a password generator dressed as a "
                              "slot machine.\n";

// --help and --version answer before the application object is made, so
// they need no display.
bool answeredOnTheCommandLine(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("Zembrel " ZEMBREL_VERSION "\n", stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

// While the application object is made, Qt's messages are held back: when no
// display can be opened, Qt ends the process with several lines and an abort;
// the program says so in one line instead and ends with code 1.
QList<std::pair<QtMsgType, QString>> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg) {
        heldMessages.append({type, message});
        return;
    }
    std::fputs("zembrel: cannot open a display to show the window on\n", stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char* argv[])
{
    if (answeredOnTheCommandLine(argc, argv))
        return 0;
    zembrel::askForNoSessionBusUnlessRunning();

    const QtMessageHandler qtHandler = qInstallMessageHandler(holdMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, message] : std::as_const(heldMessages))
        qt_message_output(type, QMessageLogContext(), message);
    heldMessages.clear();

    QApplication::setApplicationName(QStringLiteral("Zembrel"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zembrel.Zembrel"));
    QApplication::setWindowIcon(QIcon(zembrel::layoutResource(zembrel::iconPicture)));
    zembrel::installFonts();
    zembrel::installAccessibility();

    // Making the window is guarded like every handler: an error shows the
    // box, and once it is closed the program ends with a failing code.
    std::unique_ptr<TForm1> Form1;
    zembrel::guarded(nullptr, [&] {
        zembrel::enterAssetFolder(QCoreApplication::applicationDirPath());
        Form1 = std::make_unique<TForm1>();
        zembrel::showFirstWindow(*Form1);
    });
    const int code = app.exec();
    return Form1 ? code : 1;
}
