#include "soundoutput.h"

#include <optional>

#include <QByteArray>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mmsystem.h>

#include "assetfile.h"
#include "error.h"
#include "wavfile.h"

namespace zembrel {

namespace {

// A sound on a wave output of its own. Windows mixes its wave outputs, so two
// sounds play at once. The output is opened at the first play and held until
// the sound is closed; an output that cannot be opened leaves it silent.
class WaveOutSound : public Sound
{
public:
    WaveOutSound(const WavFormat& format, QByteArray bytes) : m_bytes(std::move(bytes))
    {
        m_format.wFormatTag = WAVE_FORMAT_PCM;
        m_format.nChannels = format.channels;
        m_format.nSamplesPerSec = format.sampleRate;
        m_format.wBitsPerSample = format.bitsPerSample;
        m_format.nBlockAlign = WORD(format.channels * format.bitsPerSample / 8);
        m_format.nAvgBytesPerSec = format.sampleRate * m_format.nBlockAlign;
        m_format.cbSize = 0;
        m_header.lpData = m_bytes.data() + format.dataOffset;
        m_header.dwBufferLength = format.dataBytes;
    }

    ~WaveOutSound() override
    {
        if (!m_output)
            return;
        waveOutReset(m_output);
        waveOutUnprepareHeader(m_output, &m_header, sizeof m_header);
        waveOutClose(m_output);
    }

    WaveOutSound(const WaveOutSound&) = delete;
    WaveOutSound& operator=(const WaveOutSound&) = delete;

    void play() override
    {
        if (!m_output && !openOutput())
            return;
        // From the start again when it is still playing.
        waveOutReset(m_output);
        waveOutWrite(m_output, &m_header, sizeof m_header);
    }

    void stop() override
    {
        if (m_output)
            waveOutReset(m_output);
    }

private:
    bool openOutput()
    {
        HWAVEOUT output = nullptr;
        if (waveOutOpen(&output, WAVE_MAPPER, &m_format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
            return false;
        if (waveOutPrepareHeader(output, &m_header, sizeof m_header) != MMSYSERR_NOERROR) {
            waveOutClose(output);
            return false;
        }
        m_output = output;
        return true;
    }

    QByteArray m_bytes; // the whole file; the header points at its sound data
    WAVEFORMATEX m_format{};
    WAVEHDR m_header{};
    HWAVEOUT m_output = nullptr;
};

// Plays sounds through Windows' own wave output (winmm), which every Windows
// has, so the program needs no Qt Multimedia there.
class WaveOutSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<Sound> open(const QString& fileName) override
    {
        if (waveOutGetNumDevs() == 0)
            return nullptr;
        QByteArray bytes = readAssetFile(fileName, maxWavFileBytes, AssetKind::Sound);
        const WavCheck check = checkWav(bytes);
        // The program checked the file before; this is one changed since.
        if (!check.ok())
            throw invalidAsset(AssetKind::Sound, fileName, check.problem);
        return std::make_unique<WaveOutSound>(check.format, std::move(bytes));
    }
};

} // namespace

SoundOutput& soundOutput()
{
    static WaveOutSoundOutput output;
    return output;
}

} // namespace zembrel
