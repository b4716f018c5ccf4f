#include "soundoutput.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <emscripten.h>

#include "assetfile.h"
#include "error.h"
#include "wavfile.h"

// The page's Web Audio: one audio context for the program, and for each sound
// its decoded samples. A sound plays on a source node of its own, so sounds
// overlap as the context mixes them; playing it again starts it from the
// beginning. Decoding takes a moment: a play asked for meanwhile starts once
// it is done, unless a stop came after it. Each file's bytes are decoded once:
// the samples are kept by the bytes' digest, so a sound opened again for the
// next pull starts at once, and a file changed since is decoded anew.

// The functions' bodies are JavaScript, which clang-format would take for C++.
// clang-format off

// The page's audio context, made at the first sound; 0 where the browser has none.
EM_JS(int, zembrel_audio_available, (), {
    if (!Module.zembrelAudio) {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context)
            return 0;
        Module.zembrelAudio = {context : new Context(), sounds : [], decoded : new Map()};
    }
    return 1;
});

EM_JS(int, zembrel_audio_open, (const char* bytes, int size, const char* digest), {
    const audio = Module.zembrelAudio;
    const sound = {buffer : null, wanted : false, source : null};
    const id = audio.sounds.length;
    audio.sounds.push(sound);
    const key = UTF8ToString(digest);
    let decoded = audio.decoded.get(key);
    if (decoded && decoded.buffer) {
        sound.buffer = decoded.buffer;
        return id;
    }
    if (!decoded) {
        // decodeAudioData takes the buffer over, so it gets a copy of the heap's bytes.
        const copy = HEAPU8.slice(bytes, bytes + size).buffer;
        decoded = {buffer : null, decoding : audio.context.decodeAudioData(copy)};
        audio.decoded.set(key, decoded);
        decoded.decoding.then((buffer) => { decoded.buffer = buffer; },
                              () => audio.decoded.delete(key));
    }
    decoded.decoding.then(
        (buffer) => {
            sound.buffer = buffer;
            if (sound.wanted)
                Module.zembrelAudioStart(sound);
        },
        () => {}); // a sound the browser cannot decode is not heard
    Module.zembrelAudioStart = Module.zembrelAudioStart || function(sound) {
        if (sound.source)
            sound.source.stop();
        const source = audio.context.createBufferSource();
        source.buffer = sound.buffer;
        source.connect(audio.context.destination);
        source.onended = () => {
            if (sound.source === source)
                sound.source = null;
        };
        sound.source = source;
        source.start();
    };
    return id;
});

EM_JS(void, zembrel_audio_play, (int id), {
    const audio = Module.zembrelAudio;
    const sound = audio.sounds[id];
    // The browser lets a page's sound begin only from a click; this is called from one.
    if (audio.context.state === "suspended")
        audio.context.resume();
    sound.wanted = true;
    if (sound.buffer)
        Module.zembrelAudioStart(sound);
});

EM_JS(void, zembrel_audio_stop, (int id), {
    const sound = Module.zembrelAudio.sounds[id];
    sound.wanted = false;
    if (sound.source) {
        sound.source.stop();
        sound.source = null;
    }
});

EM_JS(void, zembrel_audio_close, (int id), {
    const sound = Module.zembrelAudio.sounds[id];
    sound.wanted = false;
    if (sound.source)
        sound.source.stop();
    Module.zembrelAudio.sounds[id] = {buffer : null, wanted : false, source : null};
});

// clang-format on

namespace zembrel {

namespace {

class WebAudioSound : public Sound
{
public:
    explicit WebAudioSound(int id) : m_id(id) {}
    ~WebAudioSound() override { zembrel_audio_close(m_id); }

    WebAudioSound(const WebAudioSound&) = delete;
    WebAudioSound& operator=(const WebAudioSound&) = delete;

    void play() override { zembrel_audio_play(m_id); }
    void stop() override { zembrel_audio_stop(m_id); }

private:
    int m_id;
};

// Plays sounds through the page's Web Audio.
class WebAudioSoundOutput : public SoundOutput
{
public:
    std::unique_ptr<Sound> open(const QString& fileName) override
    {
        if (!zembrel_audio_available())
            return nullptr;
        const QByteArray bytes = readAssetFile(fileName, maxWavFileBytes, AssetKind::Sound);
        // The program checked the file before; this is one changed since.
        const WavCheck check = checkWav(bytes);
        if (!check.ok())
            throw invalidAsset(AssetKind::Sound, fileName, check.problem);
        const QByteArray digest =
            QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        return std::make_unique<WebAudioSound>(
            zembrel_audio_open(bytes.constData(), int(bytes.size()), digest.constData()));
    }
};

} // namespace

SoundOutput& soundOutput()
{
    static WebAudioSoundOutput output;
    return output;
}

} // namespace zembrel
