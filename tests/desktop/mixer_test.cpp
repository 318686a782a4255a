#include "desktop/Mixer.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

using desktop::Mixer;
using Pcm = std::vector<std::int16_t>;

// Mixes `frames` stereo frames and returns the left channel, checking the right is the same.
Pcm Left(Mixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 777);
    mixer.Mix(out, 2);
    Pcm left;
    for (std::size_t f = 0; f < frames; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "frame " << f;
        left.push_back(out[2 * f]);
    }
    return left;
}

TEST(Mixer, VoicesAddUpClipAndEnd) {
    Mixer mixer;
    const Pcm loud{30000, 30000, -30000}, soft{100, -100};
    mixer.PlayEffect(loud);
    mixer.PlayEffect(soft);
    // Summed, held at full scale, and silence once both have played out.
    EXPECT_EQ(Left(mixer, 4), (Pcm{30100, 29900, -30000, 0}));
    EXPECT_EQ(mixer.Busy(), 0);
    mixer.PlayEffect(loud);
    mixer.PlayEffect(loud);
    EXPECT_EQ(Left(mixer, 3), (Pcm{32767, 32767, -32768}));
}

TEST(Mixer, MusicLoopsAtItsVolumeAndEffectsNeverTakeItsVoice) {
    Mixer mixer;
    const Pcm music{1000, 2000, 3000}, beep{10};
    mixer.SetMusicVolume(64);
    mixer.PlayMusic(music);
    EXPECT_EQ(Left(mixer, 7), (Pcm{500, 1000, 1500, 500, 1000, 1500, 500}));
    for (int i = 1; i < Mixer::kVoices; ++i) EXPECT_TRUE(mixer.PlayEffect(beep));
    EXPECT_FALSE(mixer.PlayEffect(beep)) << "every effect voice is busy: dropped";
    EXPECT_EQ(Left(mixer, 2), (Pcm{1000 + 15 * 10, 1500}));
    mixer.SetMusicVolume(1000);  // held at full
    mixer.StopMusic();
    EXPECT_EQ(Left(mixer, 1), (Pcm{0}));
    mixer.PlayMusic(music);
    EXPECT_EQ(Left(mixer, 1), (Pcm{1000}));
}

}  // namespace
