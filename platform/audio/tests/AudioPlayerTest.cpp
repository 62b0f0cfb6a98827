/*
 * Checks what AudioPlayer::play returns and what a RecordedSounds collects for an existing, a
 * missing and an empty path.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "platform/audio/AudioPlayer.h"
#include "testing/core/TempDir.h"

// Existing files are played (recorded here), missing ones are not.
TEST(AudioPlayer, PlaysExistingFilesOnly)
{
    testing_support::TempFolder dir;
    const QString wav = dir.path() + QStringLiteral("/errore.wav");
    QFile f(wav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four bytes will do: play looks only at whether the file exists, and the recorder keeps it
    // from being decoded.
    f.write("RIFF");
    f.close();

    plat::RecordedSounds suoni;
    plat::AudioPlayer p;
    EXPECT_EQ(p.VolumeLeft, 100);
    EXPECT_EQ(p.VolumeRight, 100);
    EXPECT_TRUE(p.play(wav));
    EXPECT_FALSE(p.play(dir.path() + QStringLiteral("/manca.wav")));
    EXPECT_FALSE(p.play(QString()));
    EXPECT_EQ(suoni.played(), QStringList{wav});
}
