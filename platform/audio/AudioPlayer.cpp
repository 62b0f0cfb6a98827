/*
 * Checks that a file exists, then hands it either to the innermost living recorder or to a sound
 * effect created on first use.
 */
#include "platform/audio/AudioPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace plat {

namespace {
RecordedSounds* gRecorded = nullptr;
}

AudioPlayer::AudioPlayer(QObject* parent) : QObject(parent) {}

AudioPlayer::~AudioPlayer() = default;

bool AudioPlayer::play(const QString& file)
{
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    if (RecordedSounds* r = RecordedSounds::current()) {
        r->record(file);
        return true;
    }
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    effect_->stop();
    const int left = qBound(0, VolumeLeft, 100), right = qBound(0, VolumeRight, 100);
    // QSoundEffect takes one volume from 0 to 1: 100 and 50 give 150 / 200 = 0.75.
    effect_->setVolume(float(left + right) / 200.0f);
    effect_->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    effect_->play();
    return true;
}

void AudioPlayer::stop()
{
    if (effect_) effect_->stop();
}

// Recorders nest like a stack, so they must be destroyed in reverse order of creation.
RecordedSounds::RecordedSounds() : previous_(gRecorded) { gRecorded = this; }

RecordedSounds::~RecordedSounds() { gRecorded = previous_; }

RecordedSounds* RecordedSounds::current() { return gRecorded; }

} // namespace plat
