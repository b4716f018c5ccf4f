#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A private asset folder over the generated one, made the current directory
// as the program's asset folder is. Each file is a link to the generated
// file, which the program reads as that file (the reader follows a link to
// what it leads to); only a file a test damages is a copy of its own. Files
// can be taken away or damaged for one test and are put back afterwards.
// Windows has no links a test can make without privileges: there each file
// is copied.
class AssetFixture
{
public:
    AssetFixture()
    {
        const QDir source(QStringLiteral(ZEMBREL_ASSET_DIR));
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = m_dir.filePath(source.relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
#ifdef Q_OS_WIN
            QFile::copy(from, to);
#else
            QFile::link(from, to);
#endif
        }
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }

    ~AssetFixture()
    {
        restore();
        QDir::setCurrent(m_previous);
    }

    // Moves an asset out of the folder until restore().
    void remove(const QString& name)
    {
        QVERIFY2(
            QFile::rename(m_dir.filePath(name), m_dir.filePath(name + QStringLiteral(".away"))),
            qPrintable(name));
        m_removed.append(name);
    }

    // Puts a file of its own with these bytes in place of an asset until
    // restore(); the generated file behind the link stays as it is.
    void damage(const QString& name, const QByteArray& bytes)
    {
        remove(name);
        QFile file(m_dir.filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
                 qPrintable(name));
        m_damaged.append(name);
    }

    void restore()
    {
        for (const QString& name : std::as_const(m_damaged))
            QFile::remove(m_dir.filePath(name));
        m_damaged.clear();
        for (const QString& name : std::as_const(m_removed))
            QFile::rename(m_dir.filePath(name + QStringLiteral(".away")), m_dir.filePath(name));
        m_removed.clear();
    }

    QString path() const
    {
        return m_dir.path();
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QStringList m_removed;
    QStringList m_damaged;
};
