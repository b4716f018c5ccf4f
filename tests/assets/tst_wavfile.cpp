/*
 * Builds wave files byte by byte in memory and compares what the reader says of them with an
 * expected problem text, where an empty text means the file is accepted. The helpers nest:
 * little-endian fields make up a format body, bodies are wrapped in chunks, and chunks are joined
 * under a RIFF head. Tests of the parser pass these bytes straight to it, while tests of file
 * reading put content in a temporary directory and compare the message of the error thrown. Parsed
 * format values are compared only where no problem is expected.
 */
#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "error.h"
#include "wavfile.h"

using namespace zembrel;

namespace {

QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The size field holds the body's length without the pad byte, unless declared gives another value
// to make a chunk lie about itself. ~0u means "not given", so that one size cannot be declared.
QByteArray chunk(const char* id, const QByteArray& body, quint32 declared = ~0u)
{
    QByteArray bytes(id, 4);
    bytes += le32(declared == ~0u ? quint32(body.size()) : declared) + body;
    // RIFF chunks start at even offsets, so a 3-byte body is followed by one zero byte while its
    // size field still says 3.
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray fmtBody(quint16 tag = 1, quint16 channels = 1, quint32 rate = 44100, quint16 bits = 16)
{
    // Whole bytes per frame: one 16-bit channel gives 2, hence 88200 bytes a second at 44100. The
    // division truncates, so 12-bit mono gives 1.
    const quint16 block = quint16(channels * bits / 8);
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
}

// The RIFF size leaves out its own first 8 bytes but counts the 4 of "WAVE". A 24-byte format
// chunk and a 208-byte data chunk give 4 + 232 = 236 in a file of 244 bytes.
QByteArray riff(const QByteArray& chunks)
{
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// 100 frames of 16-bit mono. The even length matters: chunk() adds no pad, so the sound ends
// exactly where the file does.
const QByteArray samples(200, '\x10');

} // namespace

class TestWavFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkWav_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        QTest::newRow("16-bit mono PCM")
            << riff(chunk("fmt ", fmtBody()) + chunk("data", samples)) << "";
        // The extra chunk takes 8 + 3 + 1 = 12 bytes. A reader that skipped only the declared 3
        // would look for the next id one byte too early.
        QTest::newRow("an odd-sized chunk before the data is padded")
            << riff(chunk("fmt ", fmtBody()) + chunk("LIST", QByteArray(3, 'x')) +
                    chunk("data", samples))
            << "";
        QTest::newRow("empty") << QByteArray() << "not a RIFF wave file";
        QTest::newRow("a bitmap") << QByteArray("BM") + QByteArray(60, '\0')
                                  << "not a RIFF wave file";
        QTest::newRow("no format chunk")
            << riff(chunk("data", samples)) << "the sound data comes before its format";
        QTest::newRow("format chunk only")
            << riff(chunk("fmt ", fmtBody())) << "there is no sound data";
        QTest::newRow("compressed sound")
            << riff(chunk("fmt ", fmtBody(2)) + chunk("data", samples))
            << "the sound is compressed";
        QTest::newRow("no channels") << riff(chunk("fmt ", fmtBody(1, 0)) + chunk("data", samples))
                                     << "unsupported number of channels";
        QTest::newRow("12-bit samples")
            << riff(chunk("fmt ", fmtBody(1, 1, 44100, 12)) + chunk("data", samples))
            << "unsupported sample size";
        // The sound starts at offset 44, and 44 + 0xFFFFFFF0 wraps to 28 in 32 bits, so a bounds
        // check done in that width would let this row pass.
        QTest::newRow("data declared longer than the file")
            << riff(chunk("fmt ", fmtBody()) + chunk("data", samples, 0xFFFFFFF0u))
            << "the sound data is cut short";
        QTest::newRow("format chunk too short")
            << riff(chunk("fmt ", fmtBody().left(14)) + chunk("data", samples))
            << "the format chunk is too short";
        // With an odd body chunk() adds a pad, so 16 bytes do follow the header although 15 are
        // declared. The declared size has to decide.
        QTest::newRow("format chunk one byte short")
            << riff(chunk("fmt ", fmtBody().left(15)) + chunk("data", samples))
            << "the format chunk is too short";
    }

    // Each limit of the format at its edge, on both sides.
    void formatLimits_data()
    {
        QTest::addColumn<quint32>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("problem");
        QTest::newRow("the lowest rate") << minSampleRate << 1 << "";
        QTest::newRow("one below the lowest")
            << minSampleRate - 1 << 1 << "unsupported sample rate";
        QTest::newRow("the highest rate") << maxSampleRate << 1 << "";
        QTest::newRow("one above the highest")
            << maxSampleRate + 1 << 1 << "unsupported sample rate";
        // The u suffix keeps the value the same type as the quint32 column; QtTest stops on a row
        // whose types differ from its columns.
        QTest::newRow("CD rate, the program's own sounds") << 44100u << 1 << "";
        QTest::newRow("eight channels") << 44100u << 8 << "";
        QTest::newRow("nine channels") << 44100u << 9 << "unsupported number of channels";
    }

    void formatLimits()
    {
        QFETCH(quint32, rate);
        QFETCH(int, channels);
        QFETCH(QString, problem);
        // The qualifier is needed because the test slot of the same name hides the function inside
        // this class.
        const WavCheck check = zembrel::checkWav(
            riff(chunk("fmt ", fmtBody(1, quint16(channels), rate)) + chunk("data", samples)));
        QCOMPARE(check.problem, problem);
        if (problem.isEmpty()) {
            QCOMPARE(check.format.sampleRate, rate);
            QCOMPARE(int(check.format.channels), channels);
        }
    }

    void checkWav()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const WavCheck check = zembrel::checkWav(bytes);
        QCOMPARE(check.problem, problem);
        if (problem.isEmpty()) {
            QCOMPARE(check.format.channels, quint16(1));
            QCOMPARE(check.format.sampleRate, 44100u);
            QCOMPARE(check.format.dataBytes, quint32(samples.size()));
            // The data chunk is the last thing in every playable fixture.
            QCOMPARE(qsizetype(check.format.dataOffset) + samples.size(), bytes.size());
            QCOMPARE(QByteArrayView(bytes).sliced(check.format.dataOffset, check.format.dataBytes),
                     QByteArrayView(samples));
        }
    }

    void readWavFileNamesTheFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // null: no such file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "gone.wav" << QByteArray()
                                 << "Cannot open file \"gone.wav\". No such file or directory";
        QTest::newRow("not a wave")
            << "text.wav" << QByteArray("hello")
            << "Sound file is not valid: \"text.wav\" (not a RIFF wave file)";
    }

    void readWavFileNamesTheFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // The file is opened by its bare name, so the expected message can be fixed text without
        // the temporary path.
        QDir::setCurrent(dir.path());
        // Null and not merely empty: an empty content would still create a file. The QFile closes
        // at the end of this block, so the content is written out before it is read back.
        if (!content.isNull()) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QString caught;
        try {
            readWavFile(name);
        } catch (const Error& error) {
            caught = error.message();
        }
#ifdef Q_OS_WIN
        // Windows words the reason itself, and Qt passes it on.
        QFile missing(QStringLiteral("gone.wav"));
        // Fails on purpose to fetch the system's wording, while the current directory is still the
        // temporary one where no such file exists. The row whose message lacks the phrase is left
        // unchanged by the replacement.
        QVERIFY(!missing.open(QIODevice::ReadOnly));
        message.replace(QStringLiteral("No such file or directory"), missing.errorString());
#endif
        // Comes before the comparison because QCOMPARE returns on failure, which would leave later
        // tests in a directory that is about to be removed.
        QDir::setCurrent(previous);
        QCOMPARE(caught, message);
    }

    // A sound file of exactly the cap is read; one byte more is refused
    // before it is read. The files take no disk: their sound is a hole.
    void fileSizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("problem");
        QTest::newRow("at the cap") << maxWavFileBytes << QString();
        QTest::newRow("one byte past the cap") << maxWavFileBytes + 1 << "the file is too large";
    }

    void fileSizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("large.wav"));
        // An empty data chunk makes the head end with its 4-byte size field, which is then
        // overwritten at head.size() - 4.
        const QByteArray head = riff(chunk("fmt ", fmtBody()) + chunk("data", {}, 0));
        QByteArray bytes = head;
        // The data chunk runs to the end of the file, whatever its length.
        qToLittleEndian(quint32(size - head.size()), bytes.data() + head.size() - 4);
        // Both sizes must agree with the final length, not with the 44 bytes in memory, or the
        // file could be refused for something other than its size.
        qToLittleEndian(quint32(size - 8), bytes.data() + 4);
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        // Extends the file from its 44-byte head to the full size without building the sound in
        // memory.
        QVERIFY(file.resize(size));
        file.close();
        QString caught;
        try {
            const WavFormat format = readWavFile(name);
            QCOMPARE(qint64(format.dataOffset) + format.dataBytes, size);
        } catch (const Error& error) {
            caught = error.message();
        }
        // Nothing caught means the file was accepted. The message quotes the name as passed, here
        // the full path.
        QCOMPARE(caught,
                 problem.isEmpty()
                     ? QString()
                     : QStringLiteral("Sound file is not valid: \"%1\" (%2)").arg(name, problem));
    }
};

QTEST_GUILESS_MAIN(TestWavFile)
#include "tst_wavfile.moc"
