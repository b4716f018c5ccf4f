#include <QTest>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

#ifndef Q_OS_WIN
#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>

#include <mmsystem.h>
#endif

#include "assetcatalogue.h"
#include "error.h"
#include "soundoutput.h"
#include "leversoundplayer.h"
#include "soundplayer.h"

using namespace zembrel;

namespace {

QString asset(const QString& name)
{
    return QDir(QStringLiteral(ZEMBREL_ASSET_DIR)).absoluteFilePath(name);
}

#ifndef Q_OS_WIN

// A process the test starts ends with the test, however the test ends: the
// system kills it when the test's process is gone, even killed outright.
void dieWithTheTest(QProcess& process)
{
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the test ended before the line above
            ::_exit(1);
    });
}

// Kills a process outright and waits for it to be gone: a server asked to end
// may take its time.
void killAndWait(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(-1);
}

// A PulseAudio server of the test's own, in a private runtime folder, whose
// only sink is a null sink: what it plays can be recorded from its monitor.
// It runs as any user, root included, with no session and no sound device.
class SoundServer
{
public:
    static constexpr const char* sinkName = "zembrel_test";

    explicit SoundServer(bool withSink)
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
        // Nothing about it depends on who runs it or on the machine's load: as
        // root it would take realtime scheduling and a CPU limit that ends it on
        // a busy machine.
        QStringList arguments{
            QStringLiteral("--daemonize=no"),      QStringLiteral("-n"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
            QStringLiteral("--disable-shm=yes"),   QStringLiteral("--log-level=error"),
            QStringLiteral("--realtime=no"),       QStringLiteral("--high-priority=no"),
            QStringLiteral("--no-cpu-limit=yes")};
        if (withSink)
            arguments.append(QStringLiteral("--load=module-null-sink sink_name=%1")
                                 .arg(QLatin1String(sinkName)));
        arguments.append(
            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=%1")
                .arg(socket()));
        m_server.setArguments(arguments);
        m_server.setProcessChannelMode(QProcess::ForwardedChannels);
        dieWithTheTest(m_server);
    }

    ~SoundServer() { killAndWait(m_server); }

    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Starts the server and waits until it takes clients.
    bool start()
    {
        if (!m_dir.isValid() || m_server.program().isEmpty())
            return false;
        m_server.start();
        if (!m_server.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (running() && waited.elapsed() < 20000 && !takesClients())
            QTest::qWait(50);
        return running() && takesClients();
    }

    // Ends the server as a crash would; start() starts it again on the same socket.
    void stop() { killAndWait(m_server); }

    bool running() const { return m_server.state() == QProcess::Running; }
    qint64 processId() const { return m_server.processId(); }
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

    bool takesClients() const
    {
        QProcess process;
        process.setProcessEnvironment(clientEnvironment());
        process.start(QStringLiteral("pactl"), {QStringLiteral("info")});
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    int sinkCount() const
    {
        return int(run(QStringLiteral("pactl"),
                       {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")})
                       .count('\n'));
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
        dieWithTheTest(m_process);
        m_process.start(QStringLiteral("parec"),
                        {QStringLiteral("--device=%1.monitor").arg(SoundServer::sinkName),
                         QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                         QStringLiteral("--rate=8000"), QStringLiteral("--raw"),
                         QStringLiteral("--latency-msec=20")});
    }

    ~Recorder() { killAndWait(m_process); }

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

    // What a failed check says of the recorder.
    QString state() const
    {
        const QString running =
            m_process.state() == QProcess::Running
                ? QStringLiteral("recording")
                : QStringLiteral("ended with code %1").arg(m_process.exitCode());
        return QStringLiteral("parec %1, %2 bytes recorded").arg(running).arg(recordedBytes());
    }

private:
    QFile m_file;
    QProcess m_process;
    QByteArray m_bytes;
};

// What a failed check of the sound says: whether the server and the recorder
// still run, and what plays.
QString soundState(const SoundServer& server, const Recorder& recorder)
{
    return QStringLiteral("server %1; %2; %3 streams playing")
        .arg(server.running() ? QStringLiteral("running") : QStringLiteral("gone"),
             recorder.state())
        .arg(server.running() ? server.streamCount() : 0);
}

// Set in the process that plays a machine without a sound device.
constexpr const char* withoutADeviceVariable = "ZEMBREL_TEST_WITHOUT_A_SOUND_DEVICE";

bool withoutADevice()
{
    return qEnvironmentVariableIsSet(withoutADeviceVariable);
}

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
        m_server = std::make_unique<SoundServer>(!withoutADevice());
        QVERIFY2(m_server->start(),
                 "pulseaudio does not start or take clients (scripts/deps.sh test installs it)");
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

        // The two players of a pull, the spin sound on the media player and the
        // lever sound on its own. The lever sound lasts half a second, so it is
        // started once the spin sound (three seconds) plays: the two meet
        // however long a busy machine takes to load either.
        LeverSoundPlayer lever;
        SoundPlayer MediaPlayer1;
        MediaPlayer1.setFileName(asset(spinSoundFile));
        MediaPlayer1.open();
        MediaPlayer1.play();
        QTRY_VERIFY2_WITH_TIMEOUT(m_server->streamCount() == 1,
                                  qPrintable(soundState(*m_server, recorder)), 10000);
        QVERIFY(lever.playIfPresent(asset(leverSoundFile)));
        QTRY_VERIFY2_WITH_TIMEOUT(m_server->streamCount() == 2,
                                  qPrintable(soundState(*m_server, recorder)), 10000);
        // Well above the noise of any dither: the sounds peak near full scale.
        QTRY_VERIFY2_WITH_TIMEOUT(recorder.peak() > 8000,
                                  qPrintable(soundState(*m_server, recorder)), 10000);

        // Closing the media player stops the spin sound and takes its stream.
        MediaPlayer1.close();
        QTRY_VERIFY_WITH_TIMEOUT(m_server->streamCount() <= 1, 10000);
    }

    // A sound server that goes away and comes back, as one restarted by its
    // user or after a crash. Back at once, it is reached again and the pulls
    // are heard; back only after Qt has given up on it, the next pull says so
    // in the error box, once, and the pulls after it stay silent without a word.
    void soundAfterTheServerRestarts_data()
    {
        QTest::addColumn<int>("downMs");
        QTest::addColumn<bool>("heard");
        QTest::newRow("back at once: heard again") << 0 << true;
        // Qt connects again once, three seconds after it lost the server.
        QTest::newRow("back after Qt has given up: told once") << 5000 << false;
    }

    void soundAfterTheServerRestarts()
    {
        QFETCH(int, downMs);
        QFETCH(bool, heard);
        const auto pull = [](SoundPlayer& player) {
            player.setFileName(asset(spinSoundFile));
            player.open();
            player.play();
        };
        {
            Recorder recorder(*m_server);
            QVERIFY2(recorder.started(), "parec does not start");
            SoundPlayer MediaPlayer1;
            pull(MediaPlayer1);
            QTRY_VERIFY2_WITH_TIMEOUT(recorder.peak() > 8000,
                                      qPrintable(soundState(*m_server, recorder)), 10000);
        }
        const qint64 before = m_server->processId();
        m_server->stop();
        QTest::qWait(downMs); // the outage itself
        QVERIFY2(m_server->start(), "pulseaudio does not start again");
        QVERIFY(m_server->processId() != before);

        Recorder recorder(*m_server);
        QVERIFY2(recorder.started(), "parec does not start");
        QTRY_VERIFY_WITH_TIMEOUT(recorder.recordedBytes() > 0, 10000);
        QCOMPARE(recorder.peak(), 0);
        LeverSoundPlayer lever;
        SoundPlayer MediaPlayer1;
        if (heard) {
            // Once the program's connection is back (Qt's three seconds).
            QTRY_VERIFY_WITH_TIMEOUT(soundOutput().open(asset(spinSoundFile)), 10000);
            QVERIFY(lever.playIfPresent(asset(leverSoundFile)));
            pull(MediaPlayer1);
            QTRY_VERIFY2_WITH_TIMEOUT(recorder.peak() > 8000,
                                      qPrintable(soundState(*m_server, recorder)), 10000);
            return;
        }
        // The lever's sound is never reported; the media player's is.
        QVERIFY(lever.playIfPresent(asset(leverSoundFile)));
        QString told;
        try {
            pull(MediaPlayer1);
        } catch (const Error& error) {
            told = error.message();
        }
        QCOMPARE(told, QString::fromLatin1(lostSoundMessage));
        QCOMPARE(MediaPlayer1.openedFile(), asset(spinSoundFile));
        pull(MediaPlayer1); // once: no second error
        QVERIFY(lever.playIfPresent(asset(leverSoundFile)));
        pull(MediaPlayer1);
        QCOMPARE(m_server->streamCount(), 0);
    }

    // A machine without a sound device: a server with no sink, from the
    // start. Qt's list of devices need not drop a sink that goes away while
    // the program runs (Qt 6.8 keeps it), so this runs again in a process of
    // its own, whose server has never had one.
    void withoutASoundDeviceNothingOpens()
    {
        if (!withoutADevice()) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QLatin1String(withoutADeviceVariable), QStringLiteral("1"));
            env.remove(QStringLiteral("PULSE_SERVER"));
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            dieWithTheTest(child);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("withoutASoundDeviceNothingOpens")});
            QVERIFY(child.waitForStarted());
            const bool ended = child.waitForFinished(120000);
            const QByteArray report = child.readAll();
            killAndWait(child);
            QVERIFY2(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     report.constData());
            QVERIFY2(report.contains("PASS   : TestSoundOutput::withoutASoundDeviceNothingOpens()"),
                     report.constData());
            return;
        }
        QCOMPARE(m_server->sinkCount(), 0);
        QVERIFY(!soundOutput().open(asset(spinSoundFile)));
        // The player opens the sound all the same, and plays silently.
        SoundPlayer MediaPlayer1;
        MediaPlayer1.setFileName(asset(spinSoundFile));
        MediaPlayer1.open();
        MediaPlayer1.play();
        QCOMPARE(MediaPlayer1.openedFile(), asset(spinSoundFile));
        QCOMPARE(m_server->streamCount(), 0);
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
