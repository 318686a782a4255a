// The recording stand-ins the headless driver reports from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Browser.h"
#include "platform/core/SilentSoundPlayer.h"

namespace plat {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks a sound player and a browser that keep a log instead of playing or opening anything.
// Effects are logged by their bare path and music with a start or stop prefix, all in one list in
// call order. TakeRecord and TakeOpened hand over the log and leave it empty, so a second look
// finds nothing.
TEST(SilentSoundPlayer, RecordsEffectsAndMusicInOrder) {
    SilentSoundPlayer player;
    player.PlayMusic("Resources://Music/bg");
    player.PlayEffect("Resources://Music/pop");
    player.PlayEffect("Resources://Music/pop");
    player.StopMusic();
    EXPECT_EQ(player.CurrentMusic(), "");
    player.PlayMusic("Resources://Music/bg2");
    EXPECT_EQ(player.CurrentMusic(), "Resources://Music/bg2");
    EXPECT_THAT(player.TakeRecord(),
                ElementsAre("music:start:Resources://Music/bg", "Resources://Music/pop",
                            "Resources://Music/pop", "music:stop", "music:start:Resources://Music/bg2"));
    EXPECT_THAT(player.TakeRecord(), IsEmpty());
}

TEST(SilentSoundPlayer, RemembersVolumeWithinZeroToOne) {
    SilentSoundPlayer player;
    // Volume starts at full. Values outside the range are moved to the nearer end rather than
    // ignored: 3 becomes 1 and -1 becomes 0.
    EXPECT_EQ(player.MusicVolume(), 1.0f);
    player.SetMusicVolume(0.25f);
    EXPECT_EQ(player.MusicVolume(), 0.25f);
    player.SetMusicVolume(3.0f);
    EXPECT_EQ(player.MusicVolume(), 1.0f);
    player.SetMusicVolume(-1.0f);
    EXPECT_EQ(player.MusicVolume(), 0.0f);
}

TEST(RecordingBrowser, KeepsAddresses) {
    RecordingBrowser browser;
    browser.Open("https://example.com/privacy");
    EXPECT_THAT(browser.TakeOpened(), ElementsAre("https://example.com/privacy"));
    EXPECT_THAT(browser.Opened(), IsEmpty());
}

}  // namespace
}  // namespace plat
