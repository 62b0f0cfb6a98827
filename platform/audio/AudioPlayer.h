#pragma once
// Sound playback of short wave files (alerts of the document editors).
// Playback is asynchronous and never waits; a missing or unreadable file
// plays nothing. Tests install a RecordedSounds: while it lives nothing is
// played and every file asked for is recorded.
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QSoundEffect;

namespace plat {

class AudioPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer(QObject* parent = nullptr);
    ~AudioPlayer() override;

    // 0-100 each; the two channels are played at their mean.
    int VolumeLeft = 100;
    int VolumeRight = 100;
    // Kept for the callers that set it; the sound layer chooses its own
    // buffering.
    int BufferLength = 100;

    // Starts playing the file (a sound still playing is stopped first);
    // false when the file does not exist.
    bool play(const QString& file);
    void stop();

private:
    std::unique_ptr<QSoundEffect> effect_;
};

class RecordedSounds {
public:
    RecordedSounds();
    ~RecordedSounds();
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    // The files asked for, in order, as given (existing files only).
    const QStringList& played() const { return played_; }
    void clear() { played_.clear(); }

    static RecordedSounds* current();
    void record(const QString& file) { played_ << file; }

private:
    QStringList played_;
    RecordedSounds* previous_;
};

} // namespace plat
