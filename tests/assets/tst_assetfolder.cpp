/*
 * Checks how the asset folder is searched for, entered and then used for reading. Temporary
 * folders are marked as asset folders by putting the first spin frame in them, and the search is
 * given a start folder and a program folder. Later tests let the search move the process and then
 * read a file through the result. The current directory and the asset folder belong to the whole
 * process, so a test that changes the directory also puts it back.
 */
#include <QTest>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "assetcatalogue.h"
#include "assetfile.h"
#include "assetfolder.h"
#include "error.h"

using namespace zembrel;

// Where the program finds its asset folder when started from anywhere.
class TestAssetFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    // Folders made under the shared root stay for later tests, so each test that fills some uses
    // its own top name: prefix and start, alone, or found.
    QString path(const QString& relative) const { return m_root.filePath(relative); }

    // The marker is left empty, since the search goes by its presence. The folder is made before
    // the open, which cannot create missing parents.
    [[nodiscard]] bool fill(const QString& folder)
    {
        QFile file(QDir(path(folder)).filePath(spinFrameFile(1)));
        if (QDir().mkpath(path(folder)) && file.open(QIODevice::WriteOnly))
            return true;
        qWarning("cannot make %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
        return false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(path(QStringLiteral("start"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("prefix/bin"))));
    }

    // Folders are filled from the last choice to the first, so each result shows that the newer
    // one wins over those already there. With bin as prefix/bin, prefix/share/zembrel/assets gives
    // way to prefix/assets, and at the end the start folder beats them all. Filling start first
    // would hide the rest.
    void findsTheFirstThatHoldsTheFiles()
    {
        const QString start = path(QStringLiteral("start"));
        const QString bin = path(QStringLiteral("prefix/bin"));
        QCOMPARE(findAssetFolder(start, bin), QString());

        QVERIFY(fill(QStringLiteral("prefix/share/zembrel/assets")));
        QCOMPARE(findAssetFolder(start, bin), path(QStringLiteral("prefix/share/zembrel/assets")));
        QVERIFY(fill(QStringLiteral("prefix/assets")));
        QCOMPARE(findAssetFolder(start, bin), path(QStringLiteral("prefix/assets")));
#ifdef Q_OS_WIN
        QVERIFY(fill(QStringLiteral("prefix/bin/assets")));
        QCOMPARE(findAssetFolder(start, bin), path(QStringLiteral("prefix/bin/assets")));
#endif
        QVERIFY(fill(QStringLiteral("start")));
        QCOMPARE(findAssetFolder(start, bin), start);
    }

    // A broken first spin frame is that file's fault, not the folder's: the
    // folder is found, and reading the frame names it and its fault.
    void aBrokenMarkerStillMarksTheFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "Is a directory";
#ifndef Q_OS_WIN
        QTest::newRow("named pipe") << "pipe"
                                    << "It is a named pipe, not a regular file";
        QTest::newRow("link loop") << "loop"
                                   << "Too many levels of symbolic links";
#endif
    }

    void aBrokenMarkerStillMarksTheFolder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir start;
        QVERIFY(start.isValid());
        const QString marker = start.filePath(spinFrameFile(1));
        if (kind == u"folder") {
            QVERIFY(QDir().mkpath(marker));
        } else if (kind == u"pipe") {
#ifndef Q_OS_WIN
            QCOMPARE(::mkfifo(marker.toLocal8Bit().constData(), 0600), 0);
#endif
        } else {
            // A link to itself: a check that follows links reports it as missing, yet the folder
            // must still be found.
            QVERIFY(QFile::link(marker, marker));
        }
        // Nothing is made under nowhere, so only the start folder can match.
        QCOMPARE(findAssetFolder(start.path(), path(QStringLiteral("nowhere/bin"))),
                 QDir::cleanPath(start.path()));

        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(start.path()));
        QString message;
        // If nothing is thrown, the message stays empty and the comparison below fails.
        try {
            readAssetFile(spinFrameFile(1), 1024);
        } catch (const Error& error) {
            message = error.message();
        }
        // Put back before comparing: a failed QCOMPARE returns at once and would leave the process
        // in a folder about to be removed.
        QDir::setCurrent(previous);
        QCOMPARE(message,
                 QStringLiteral("Cannot open file \"%1\". %2").arg(spinFrameFile(1), reason));
    }

    // Where no folder holds the files, the program stays where it was started,
    // and each file is reported when it is first needed.
    void noFolderStaysInTheStartFolder()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(empty.path()));
        enterAssetFolder(empty.filePath(QStringLiteral("bin")));
        const QString after = QDir::currentPath();
        QDir::setCurrent(previous);
        // The system reports the current directory with links resolved, so the expected path is
        // resolved too, in case the temporary folder is reached through a link.
        QCOMPARE(after, QDir(empty.path()).canonicalPath());
    }

    void aFolderFoundIsEntered()
    {
        QVERIFY(fill(QStringLiteral("alone/assets")));
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(empty.path()));
        // The bin folder is never made; alone/assets is found from its path alone.
        enterAssetFolder(path(QStringLiteral("alone/bin")));
        const QString after = QDir::currentPath();
        QDir::setCurrent(previous);
        QCOMPARE(after, QDir(path(QStringLiteral("alone/assets"))).canonicalPath());
    }

    // Once found, the folder is where every asset is read from, wherever the
    // current directory is afterwards.
    void filesAreReadFromTheFolderFound()
    {
        QVERIFY(fill(QStringLiteral("found/assets")));
        const QDir found(path(QStringLiteral("found/assets")));
        QFile marker(found.filePath(spinFrameFile(1)));
        // Replaces the empty marker with five known bytes, so the read below can be told from an
        // empty file.
        QVERIFY(marker.open(QIODevice::WriteOnly));
        QCOMPARE(marker.write("frame"), 5);
        marker.close();
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString previous = QDir::currentPath();
        // Runs on an early return from a failed check too. Declared after the temporary folder, it
        // runs before that folder is removed.
        const auto back = qScopeGuard([&] {
            QDir::setCurrent(previous);
            setAssetFolder(QString());
        });
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        enterAssetFolder(path(QStringLiteral("found/bin")));
        // Entering made the found folder current. Moving away again means the bare name can only
        // be read through the remembered folder.
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QCOMPARE(readAssetFile(spinFrameFile(1), 1024), std::optional(QByteArray("frame")));
        QCOMPARE(spinFrameAsset(1).file, found.filePath(spinFrameFile(1)));
        // No glyph file exists here: the asset's path is built without looking for the file.
        QCOMPARE(glyphAsset(65).file, found.filePath(glyphFileName(65)));
    }
};

QTEST_GUILESS_MAIN(TestAssetFolder)
#include "tst_assetfolder.moc"
