#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "assetcatalogue.h"
#include "assetfolder.h"
#include "error.h"

using namespace zembrel;

// Where the program finds its asset folder when started from anywhere.
class TestAssetFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    QString path(const QString& relative) const { return m_root.filePath(relative); }

    void fill(const QString& folder)
    {
        QVERIFY(QDir().mkpath(path(folder)));
        QFile file(QDir(path(folder)).filePath(spinFrameFile(1)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("start"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("prefix/bin"))));
    }

    void findsTheFirstThatHoldsTheFiles()
    {
        const QString start = path(QStringLiteral("start"));
        const QString bin = path(QStringLiteral("prefix/bin"));
        QCOMPARE(findAssetFolder(start, bin), QString());

        fill(QStringLiteral("prefix/share/zembrel/assets"));
        QCOMPARE(findAssetFolder(start, bin), path(QStringLiteral("prefix/share/zembrel/assets")));
        fill(QStringLiteral("prefix/assets"));
        QCOMPARE(findAssetFolder(start, bin), path(QStringLiteral("prefix/assets")));
#ifdef Q_OS_WIN
        fill(QStringLiteral("prefix/bin/assets"));
        QCOMPARE(findAssetFolder(start, bin), path(QStringLiteral("prefix/bin/assets")));
#endif
        fill(QStringLiteral("start"));
        QCOMPARE(findAssetFolder(start, bin), start);
    }

    void noFolderNamesWhereItLooked()
    {
        QTemporaryDir empty;
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(empty.path()));
        try {
            enterAssetFolder(empty.filePath(QStringLiteral("bin")));
            QFAIL("no error raised");
        } catch (const Error& error) {
            const QString root = QDir::cleanPath(empty.path());
            QStringList folders{root};
#ifdef Q_OS_WIN
            folders.append(root + QStringLiteral("/bin/assets"));
#endif
            folders.append(root + QStringLiteral("/assets"));
            folders.append(root + QStringLiteral("/share/zembrel/assets"));
            QStringList quoted;
            for (const QString& folder : folders)
                quoted.append(u'"' + QDir::toNativeSeparators(folder) + u'"');
            QCOMPARE(error.message(),
                     QStringLiteral("Cannot find the pictures and sounds. Zembrel looks for its "
                                    "asset folder in %1")
                         .arg(quoted.join(QStringLiteral(", "))));
        }
        QDir::setCurrent(previous);
    }
};

QTEST_GUILESS_MAIN(TestAssetFolder)
#include "tst_assetfolder.moc"
