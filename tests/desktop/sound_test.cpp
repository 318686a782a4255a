#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <SDL.h>

#include "desktop/SdlSoundPlayer.h"
#include "desktop/Synth.h"

namespace {

void ExpectPlayable(const desktop::synth::Samples& samples, float minSeconds, float maxSeconds) {
    ASSERT_FALSE(samples.empty());
    float seconds = static_cast<float>(samples.size()) / desktop::synth::kSampleRate;
    EXPECT_GE(seconds, minSeconds);
    EXPECT_LE(seconds, maxSeconds);
    float peak = 0;
    for (float s : samples) {
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::fabs(s));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
}

TEST(Synth, EverySoundTheGamePlaysIsThere) {
    for (std::string name : {"button", "pop", "great", "amazing", "unbelievable", "excellent", "win", "lose", "coin",
                             "mofa", "Liandian/1", "Liandian/8"}) {
        SCOPED_TRACE(name);
        ExpectPlayable(desktop::synth::Effect(name), 0.05f, 3.0f);
    }
    EXPECT_TRUE(desktop::synth::Effect("no-such-sound").empty());
    // The celebrations grow with the praise.
    EXPECT_LT(desktop::synth::Effect("great").size(), desktop::synth::Effect("amazing").size());
    EXPECT_LT(desktop::synth::Effect("unbelievable").size(), desktop::synth::Effect("excellent").size());
}

TEST(Synth, BackgroundMusicLoopsWithoutAClick) {
    auto music = desktop::synth::BackgroundMusic();
    ExpectPlayable(music, 15.5f, 16.5f);
    // The end flows into the start: no jump bigger than the music's own steps.
    float seam = std::fabs(music.front() - music.back());
    float largestStep = 0;
    for (std::size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::fabs(music[i] - music[i - 1]));
    EXPECT_LE(seam, largestStep);
}

TEST(SdlSoundPlayer, PlaysNamesAndKeepsTheMusicVolumeInRange) {
    desktop::SdlSoundPlayer player;  // the dummy audio driver, or silence without one
    player.SetMusicVolume(0.3f);
    player.PlayMusic("Resources://Music/bg");
    EXPECT_EQ(player.CurrentMusic(), "Resources://Music/bg");
    player.PlayEffect("Resources://Music/pop");
    player.PlayEffect("Resources://Music/Liandian/3");
    player.PlayEffect("Resources://Music/never-made");  // a blip, logged once
    player.PlayEffect("Resources://Music/never-made");
    EXPECT_FLOAT_EQ(player.MusicVolume(), 0.3f);
    player.SetMusicVolume(7);
    EXPECT_FLOAT_EQ(player.MusicVolume(), 1);
    player.SetMusicVolume(NAN);
    EXPECT_FLOAT_EQ(player.MusicVolume(), 0);
    player.StopMusic();
    EXPECT_TRUE(player.CurrentMusic().empty());
}

// The sounds are made on a worker after the device opens: the music asked for before then
// starts when they are done, effects asked for meanwhile are dropped without harm, and what
// is asked afterwards plays.
TEST(SdlSoundPlayer, MusicAskedForBeforeTheSoundsAreMadeStartsWhenTheyAre) {
    desktop::SdlSoundPlayer player(false);
    player.SetMusicVolume(0.5f);
    player.PlayMusic("Resources://Music/bg");
    player.Open();
    if (!player.Audible()) GTEST_SKIP() << "no audio device, not even the dummy one";
    int volume = 0;
    for (int i = 0; i < 1000 && !player.MusicPlaying(); ++i) {
        player.PlayEffect("Resources://Music/pop");
        SDL_Delay(5);
    }
    EXPECT_TRUE(player.MusicPlaying(&volume));
    EXPECT_EQ(volume, desktop::Mixer::kFullVolume / 2);
    player.StopMusic();
    EXPECT_FALSE(player.MusicPlaying());
    player.PlayMusic("Resources://Music/bg");
    EXPECT_TRUE(player.MusicPlaying());
}

}  // namespace
