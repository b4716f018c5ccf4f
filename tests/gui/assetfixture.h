#pragma once

#include <functional>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "assetfolder.h"
#include "error.h"

// The message of the error the call throws, as the user would see it; empty
// when it throws none.
inline QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const zembrel::Error& error) {
        return error.message();
    }
    return {};
}

// Writes a file of these bytes, making its folder first; says why it could
// not in a warning, for the test to check (QVERIFY(writeFile(...))).
[[nodiscard]] inline bool writeFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return true;
    qWarning("cannot write %s: %s", qPrintable(name), qPrintable(file.errorString()));
    return false;
}

// A private asset folder over the generated one, made the asset folder and
// the current directory as the program's asset folder is. Each file is a link to the generated
// file, which the program reads as that file (the reader follows a link to
// what it leads to); only a file a test damages is a copy of its own. Files
// can be taken away or damaged for one test and are put back afterwards.
// Windows has no links a test can make without privileges: there each file
// is copied. Each step returns whether it held and says why it did not in a
// warning, for the test to check.
class AssetFixture
{
public:
    AssetFixture()
    {
        const QDir source(QStringLiteral(ZEMBREL_ASSET_DIR));
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        m_valid = m_dir.isValid() && it.hasNext();
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = m_dir.filePath(source.relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
#ifdef Q_OS_WIN
            const bool placed = QFile::copy(from, to);
#else
            const bool placed = QFile::link(from, to);
#endif
            if (!placed) {
                qWarning("cannot place %s in the test's asset folder", qPrintable(from));
                m_valid = false;
            }
        }
        m_previous = QDir::currentPath();
        m_previousFolder = zembrel::assetFolder();
        zembrel::setAssetFolder(m_dir.path());
        if (!QDir::setCurrent(m_dir.path()))
            m_valid = false;
        if (!m_valid)
            qWarning("no asset folder for the test at %s", qPrintable(m_dir.path()));
    }

    ~AssetFixture()
    {
        restore();
        zembrel::setAssetFolder(m_previousFolder);
        QDir::setCurrent(m_previous);
    }

    // Whether every asset was placed and the folder made current.
    bool isValid() const
    {
        return m_valid;
    }

    // Moves an asset out of the folder until restore().
    [[nodiscard]] bool remove(const QString& name)
    {
        if (!QFile::rename(m_dir.filePath(name), m_dir.filePath(name + QStringLiteral(".away")))) {
            qWarning("cannot take %s out of the asset folder", qPrintable(name));
            return false;
        }
        m_removed.append(name);
        return true;
    }

    // Puts a file of its own with these bytes in place of an asset until
    // restore(); the generated file behind the link stays as it is.
    [[nodiscard]] bool damage(const QString& name, const QByteArray& bytes)
    {
        if (!remove(name))
            return false;
        QFile file(m_dir.filePath(name));
        // Listed before it is written, so that restore() also takes away a half-written file.
        m_damaged.append(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qWarning("cannot write %s: %s", qPrintable(name), qPrintable(file.errorString()));
            return false;
        }
        return true;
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
    QString m_previousFolder;
    QStringList m_removed;
    QStringList m_damaged;
    bool m_valid = false;
};
