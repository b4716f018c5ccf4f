#pragma once

#include <memory>

#include <QObject>
#include <QString>

namespace zembrel {
class Sound;

// The hidden media player: one sound at a time. open() checks the file at
// once and raises Error when it is missing or not a playable wave; opening a
// new sound closes the old one, which stops it. play() starts the sound and
// returns; a machine without a sound device stays silent, with no error. A
// sound output lost while the program runs (the sound server gone) is an
// error once, at the next open(), which opens the sound silent all the same.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void setFileName(const QString& fileName) { m_fileName = fileName; }
    // Whether open() tells of a lost sound output; true unless set otherwise.
    void setTellsLoss(bool tells) { m_tellsLoss = tells; }
    QString fileName() const { return m_fileName; }

    void open();
    void play();
    void close();

    // The file of the sound now open, empty when none is.
    QString openedFile() const { return m_openedFile; }

private:
    QString m_fileName;
    QString m_openedFile;
    std::unique_ptr<Sound> m_sound;
    bool m_tellsLoss = true;
};
} // namespace zembrel
