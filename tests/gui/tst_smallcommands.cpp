#include <QTest>

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <QLabel>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "passwordclipboard.h"
#include "tform1.h"

using namespace zembrel;

#ifdef Q_OS_WIN
// The bytes Windows' clipboard holds in the registered format of that name;
// empty when it holds none.
static QByteArray systemClipboardData(const char* format)
{
    const UINT id = RegisterClipboardFormatA(format);
    if (!id || !OpenClipboard(nullptr))
        return {};
    QByteArray bytes;
    if (HANDLE handle = GetClipboardData(id)) {
        if (const void* data = GlobalLock(handle)) {
            bytes = QByteArray(static_cast<const char*>(data), qsizetype(GlobalSize(handle)));
            GlobalUnlock(handle);
        }
    }
    CloseClipboard();
    return bytes;
}
#endif

// Stands in for the desktop's browser: records the addresses it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

// The address the build was configured with, read from the build's own cache
// rather than from the code under test.
static QString configuredWebSite()
{
    QFile cache(QStringLiteral(ZEMBREL_BINARY_DIR "/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QByteArray key = "ZEMBREL_WEBSITE:STRING=";
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size()));
    }
    return {};
}

// The commands as the user reaches them: clicks on the main window.
class TestSmallCommands : public QObject
{
    Q_OBJECT

    TForm1 m_form;

    QLabel* element(const char* name) { return m_form.findChild<QLabel*>(QLatin1String(name)); }

private Q_SLOTS:
    void initTestCase() { m_form.show(); }

    void copyPutsTheExactTextAndTheSecretMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ampersands are kept") << QStringLiteral("a&B7$x&&9!");
        QTest::newRow("empty text, as before any spin") << QString();
        QTest::newRow("characters beyond ASCII") << QStringLiteral("Q\u00e9\u00a7\u00fc~5");
    }

    void copyPutsTheExactTextAndTheSecretMark()
    {
        QFETCH(QString, text);
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(QStringLiteral("what was there before"));

        element("Label1")->setText(text);
        QTest::mouseClick(element("Label1"), Qt::LeftButton, {}, QPoint(2, 10));

        const QMimeData* data = clipboard->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasText());
        QCOMPARE(clipboard->text(), text);
        QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
#ifdef Q_OS_WIN
        // Kept out of clipboard monitors, clipboard history and the cloud clipboard.
        for (const char* format : windowsPrivacyFormats) {
            QCOMPARE(data->data(QString::fromLatin1(format)), QByteArray(4, '\0'));
            // And on Windows' own clipboard, when the windows are real ones.
            if (QGuiApplication::platformName() == u"windows")
                QCOMPARE(systemClipboardData(format), QByteArray(4, '\0'));
        }
#endif
    }

    void openWebSiteHandsTheConfiguredAddressToTheBrowser()
    {
        const QString expected = configuredWebSite();
        QVERIFY2(!expected.isEmpty(), "no ZEMBREL_WEBSITE in the build's cache");
        UrlRecorder browser;
        for (const char* scheme : {"https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &browser, "open");

        QTest::mouseClick(element("StaticText1"), Qt::LeftButton);

        for (const char* scheme : {"https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(expected)});
    }
};

QTEST_MAIN(TestSmallCommands)
#include "tst_smallcommands.moc"
