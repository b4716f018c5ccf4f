#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A private copy of the generated asset folder, made the current directory as
// the program's asset folder is. Files can be taken away for one test and are
// put back afterwards.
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
            QFile::copy(from, to);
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

    void restore()
    {
        for (const QString& name : std::as_const(m_removed))
            QFile::rename(m_dir.filePath(name + QStringLiteral(".away")), m_dir.filePath(name));
        m_removed.clear();
    }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
    QStringList m_removed;
};
