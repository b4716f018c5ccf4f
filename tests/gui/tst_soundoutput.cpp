#include <QTest>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_WIN
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <mmsystem.h>
#endif

#include "assetcatalogue.h"
#include "error.h"
#include "soundoutput.h"
#include "soundplayer.h"

using namespace zembrel;

// The sound output plugin on its own: the spin sound and the lever sound play
// at the same time, each on its own output, and a machine without a sound
// device stays silent without an error.
class TestSoundOutput : public QObject
{
    Q_OBJECT

    static QString asset(const QString& name)
    {
        return QDir(QStringLiteral(ZEMBREL_ASSET_DIR)).absoluteFilePath(name);
    }

private Q_SLOTS:
    void twoSoundsPlayAtOnce()
    {
        SoundOutput* output = soundOutput();
        QVERIFY2(output, "the sound plugin did not load");
        std::unique_ptr<Sound> spin = output->open(asset(spinSoundFile));
        std::unique_ptr<Sound> lever = output->open(asset(leverSoundFile));
        QCOMPARE(bool(lever), bool(spin));
#ifdef Q_OS_WIN
        // Without a wave output device there is nothing to open.
        QCOMPARE(bool(spin), waveOutGetNumDevs() > 0);
#endif
        if (!spin)
            return;
        // The second does not cut the first short, and either stops alone;
        // a device that will not open leaves them silent.
        spin->play();
        lever->play();
        QTest::qWait(50);
        lever->stop();
        spin->play(); // from the start again, while it plays
        QTest::qWait(50);
        spin->stop();
        lever->stop();
    }

    void aFileThatChangedSinceItWasCheckedIsAnError()
    {
#ifndef Q_OS_WIN
        QSKIP("Qt Multimedia reads the file only as it plays");
#endif
        SoundOutput* output = soundOutput();
        QVERIFY(output);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("broken.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF, but no wave");
        file.close();
        try {
            if (output->open(file.fileName()))
                QFAIL("a broken wave opened as a sound");
            // No sound device: nothing was read.
        } catch (const Error& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Sound file is not valid")),
                     qPrintable(error.message()));
        }
    }
};

QTEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
