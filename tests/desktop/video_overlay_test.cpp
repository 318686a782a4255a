// The desktop's video overlay for the simulated host, and the picture decoder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "app/Game.h"
#include "automation/ServiceSet.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "bridge/VideoRequest.h"
#include "toolkit/DrawList.h"
#include "desktop/ImageDecoder.h"
#include "desktop/VideoOverlay.h"
#include "host/SimulatedHost.h"

namespace {

// A started game on the simulated host, whose videos the overlay ends as the player chooses.
struct OverlayGame {
    // Members initialise in this order and each needs the one before: the services open the
    // directory, the game runs on a view of the services, and the host pointer comes from them.
    // Reordering would use members not yet built.
    std::filesystem::path dir;
    gp::ServiceSet services;
    gp::Game game;
    host::SimulatedHost* simulated;
    desktop::VideoOverlay* overlay;

    static host::HostOptions PlayerEnds() {
        host::HostOptions options;
        options.videoOutcome = "";
        return options;
    }
    // The comma expression wipes what an earlier run left in the directory before the services
    // open it, so the tests can count coins from 0. Each running game needs its own name, since
    // the name picks the directory.
    explicit OverlayGame(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / ("glintpop-overlay-" + name)),
          services((std::filesystem::remove_all(dir), gp::ServiceSet::ForDataDir(dir, 1, true, PlayerEnds()))),
          game(services.View()),
          simulated(services.Simulated()) {
        game.Start();
        // Built only after Start, under the running game's scene root; the pointer refers to the
        // overlay returned there and is set last.
        overlay = &desktop::VideoOverlay::Build(game.Scene().Root(), *simulated);
        Frames(5);
    }
    ~OverlayGame() { std::filesystem::remove_all(dir); }
    // Simulated time only: 60 frames make one second. The host ticks first, so the game's frame
    // sees what the host changed in the same step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            simulated->Tick(1.0 / 60);
            game.Frame(1.0 / 60);
        }
    }
    // Calls the host directly, so the game's own request path, with its loading overlay, is not
    // involved.
    void PlayVideo() { simulated->CallStatic(gp::kHostClass, "playRewardedVideo", {plat::HostArg{0}}); }
};

TEST(VideoOverlay, AVideoWatchedToTheEndIsPaidHoweverItIsClosed) {
    for (const char* choice : {"claimVideo", "closeVideo"}) {
        OverlayGame g(choice);
        auto& overlay = *g.overlay;
        g.PlayVideo();
        g.Frames(1);
        EXPECT_TRUE(overlay.panel->ActiveSelf());
        EXPECT_FALSE(overlay.claimBtn->GetNode().ActiveSelf());  // not before the countdown ends
        EXPECT_EQ(overlay.title->text, "广告视频播放中");
        // 360 frames are six simulated seconds, enough for the countdown to run out and the claim
        // button to appear.
        g.Frames(6 * 60);
        EXPECT_TRUE(overlay.claimBtn->GetNode().ActiveSelf());
        EXPECT_EQ(overlay.title->text, "广告视频播放完毕");
        g.game.Scene().FindPath(std::string("VideoOverlay/") + choice)->GetComponent<tk::Button>()->Press();
        // The press ends the video on the host at once; the panel follows on the next frame.
        EXPECT_FALSE(g.simulated->PlayingVideo().has_value()) << choice;
        g.Frames(1);
        EXPECT_FALSE(overlay.panel->ActiveSelf()) << choice;
        EXPECT_GT(g.simulated->Store().Coins(), 0) << choice << ": watched to the end, the video pays";
    }
}

TEST(VideoOverlay, ClosedBeforeTheEndTheVideoPaysNothing) {
    OverlayGame g("early");
    g.PlayVideo();
    // One simulated second, well short of the countdown's end.
    g.Frames(60);
    g.overlay->closeBtn->Press();
    g.Frames(1);
    EXPECT_FALSE(g.overlay->panel->ActiveSelf());
    EXPECT_EQ(g.simulated->Store().Coins(), 0);
}

TEST(VideoOverlay, IsTopmostAndEndsTheGamesLoadingOverlay) {
    OverlayGame g("topmost");
    // The game's own path: the loading overlay goes up, then the host starts the video.
    gp::RequestRewardedVideo(0, [](const std::string&) {});
    // Looked up before any frame runs, because the request itself puts the loading overlay up.
    tk::Node* loading = gp::AndroidCallBack::Instance.Get()->loadingPanel.Get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->ActiveSelf());
    g.Frames(1);
    ASSERT_TRUE(g.overlay->panel->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf()) << "the loading overlay still darkens the video";
    const tk::Vec3 at = g.overlay->closeBtn->GetNode().WorldPosition();
    // Picks at the close button's own position: any button lying over it would be returned
    // instead.
    EXPECT_EQ(tk::Pick(g.game.Scene(), {at.x, at.y}).button, g.overlay->closeBtn) << "something covers the video's close button";
}

TEST(ImageDecoder, DecodesAPictureAndRefusesGarbage) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    std::vector<char> png(4096);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The final 0 leaves the stream open, so its position can be read afterwards as the encoded
    // length.
    ASSERT_EQ(IMG_SavePNG_RW(surface, rw, 0), 0);
    auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);

    auto picture = desktop::DecodePicture(std::string_view(png.data(), size));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    // Byte 1 is the first pixel's green, filled with 200 above.
    EXPECT_EQ(picture->rgba[1], 200);
    EXPECT_FALSE(desktop::DecodePicture("not a picture at all"));
    EXPECT_FALSE(desktop::DecodePicture(""));
}

}  // namespace
