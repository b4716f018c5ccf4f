#include <QTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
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

namespace {

QString asset(const QString& name)
{
    return QDir(QStringLiteral(ZEMBREL_ASSET_DIR)).absoluteFilePath(name);
}

#ifndef Q_OS_WIN

// A PulseAudio server of the test's own, in a private runtime folder, whose
// only sink is a null sink: what it plays can be recorded from its monitor.
// It runs as any user, root included, with no session and no sound device.
class SoundServer
{
public:
    static constexpr const char* sinkName = "zembrel_test";

    SoundServer()
    {
        m_server.setProgram(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_server.setProcessEnvironment(env);
        // The sink is loaded before the socket, so a client that finds the
        // socket finds the sink.
        m_server.setArguments(
            {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
             QStringLiteral("--load=module-null-sink sink_name=%1").arg(QLatin1String(sinkName)),
             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1")
                 .arg(socket())});
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    ~SoundServer()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    bool start()
    {
        if (!m_dir.isValid() || m_server.program().isEmpty())
            return false;
        m_server.start();
        return m_server.waitForStarted();
    }

    bool running() const { return m_server.state() == QProcess::Running; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString socket() const { return path(QStringLiteral("native")); }
    QString address() const { return QStringLiteral("unix:") + socket(); }

    // Runs a PulseAudio client tool against this server and returns its output.
    QByteArray run(const QString& tool, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(clientEnvironment());
        process.start(tool, arguments);
        process.waitForFinished();
        return process.readAllStandardOutput();
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), address());
        return env;
    }

    // The streams now playing on the sink.
    int streamCount() const
    {
        const QByteArray listing =
            run(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        return int(listing.count('\n'));
    }

private:
    QTemporaryDir m_dir;
    QProcess m_server;
};

// Records the null sink's monitor: what the sink plays, as 16-bit mono samples.
class Recorder
{
public:
    explicit Recorder(const SoundServer& server) : m_file(server.path(QStringLiteral("sink.raw")))
    {
        // Into a file: parec writes a pipe in fits and starts.
        m_process.setStandardOutputFile(m_file.fileName());
        m_process.setProcessEnvironment(server.clientEnvironment());
        m_process.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=%1.monitor").arg(SoundServer::sinkName),
                         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=8000"), QStringLiteral("--raw"),
                         QStringLiteral("--latency-msec=20")});
    }

    ~Recorder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool started() { return m_process.waitForStarted() && m_file.open(QIODevice::ReadOnly); }

    // The loudest sample recorded so far, 0 to 32768.
    int peak()
    {
        m_bytes += m_file.readAll();
        int loudest = 0;
        for (qsizetype at = 0; at + 1 < m_bytes.size(); at += 2) {
            const auto sample = qint16(quint8(m_bytes[at]) | (quint8(m_bytes[at + 1]) << 8));
            loudest = std::max(loudest, std::abs(int(sample)));
        }
        return loudest;
    }

    qsizetype recordedBytes() const { return m_file.size(); }

private:
    QFile m_file;
    QProcess m_process;
    QByteArray m_bytes;
};

#endif

} // namespace

// The sound output as a pull uses it: the lever sound and the spin sound play
// at the same time, each on its own stream, and they are heard. On Linux they
// play on a sound server the test starts, and the test listens to what it
// plays; on Windows on the system's wave output, silent without a device.
class TestSoundOutput : public QObject
{
    Q_OBJECT

#ifndef Q_OS_WIN
    std::unique_ptr<SoundServer> m_server;
#endif

private Q_SLOTS:
    void initTestCase()
    {
#ifndef Q_OS_WIN
        m_server = std::make_unique<SoundServer>();
        QVERIFY2(m_server->start(), "pulseaudio does not start (scripts/deps.sh test installs it)");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_server->socket()) || !m_server->running(), 20000);
        QVERIFY2(m_server->running(), "pulseaudio ended at start");
        // Before the sound output first asks for the server.
        qputenv("PULSE_SERVER", m_server->address().toLocal8Bit());
#endif
    }

    void cleanupTestCase()
    {
#ifndef Q_OS_WIN
        m_server.reset();
#endif
    }

#ifndef Q_OS_WIN
    void aPullsTwoSoundsPlayAtOnceAndAreHeard()
    {
        Recorder recorder(*m_server);
        QVERIFY2(recorder.started(), "parec does not start");
        // The recorder hears the silence of an idle sink first.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedBytes() > 0, 10000);
        QCOMPARE(recorder.peak(), 0);
        QCOMPARE(m_server->streamCount(), 0);

        // A pull: the lever sound on its own player, then the spin sound on the
        // media player, while the lever sound still plays.
        BackgroundSound lever;
        SoundPlayer MediaPlayer1;
        QVERIFY(lever.playIfPresent(asset(leverSoundFile)));
        MediaPlayer1.setFileName(asset(spinSoundFile));
        MediaPlayer1.open();
        MediaPlayer1.play();

        QTRY_VERIFY_WITH_TIMEOUT(m_server->streamCount() == 2, 10000);
        // Well above the noise of any dither: the sounds peak near full scale.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.peak() > 8000, 10000);

        // Closing the media player stops the spin sound and takes its stream.
        MediaPlayer1.close();
        QTRY_VERIFY_WITH_TIMEOUT(m_server->streamCount() <= 1, 10000);
    }

    void withoutASoundDeviceNothingOpens()
    {
        // The sink unloaded: the server has no output to play on, as a
        // machine without a sound card.
        m_server->run(QStringLiteral("pactl"),
                      {QStringLiteral("unload-module"), QStringLiteral("module-null-sink")});
        QTRY_VERIFY_WITH_TIMEOUT(
            !m_server
                 ->run(QStringLiteral("pactl"),
                       {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                 .contains(SoundServer::sinkName),
            10000);
        QTRY_VERIFY_WITH_TIMEOUT(!soundOutput().open(asset(spinSoundFile)), 10000);
        // The player opens the sound all the same, and plays silently.
        SoundPlayer MediaPlayer1;
        MediaPlayer1.setFileName(asset(spinSoundFile));
        MediaPlayer1.open();
        MediaPlayer1.play();
        QCOMPARE(MediaPlayer1.openedFile(), asset(spinSoundFile));
    }
#else
    void twoSoundsPlayAtOnce()
    {
        std::unique_ptr<Sound> spin = soundOutput().open(asset(spinSoundFile));
        std::unique_ptr<Sound> lever = soundOutput().open(asset(leverSoundFile));
        QCOMPARE(bool(lever), bool(spin));
        // Without a wave output device there is nothing to open.
        QCOMPARE(bool(spin), waveOutGetNumDevs() > 0);
        if (!spin)
            return;
        // The second does not cut the first short, and either stops alone;
        // a device that will not open leaves them silent.
        spin->play();
        lever->play();
        lever->stop();
        spin->play(); // from the start again, while it plays
        spin->stop();
        lever->stop();
    }

    void aFileThatChangedSinceItWasCheckedIsAnError()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("broken.wav")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("RIFF, but no wave");
        file.close();
        try {
            if (soundOutput().open(file.fileName()))
                QFAIL("a broken wave opened as a sound");
            // No sound device: nothing was read.
        } catch (const Error& error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Sound file is not valid")),
                     qPrintable(error.message()));
        }
    }
#endif
};

QTEST_MAIN(TestSoundOutput)
#include "tst_soundoutput.moc"
