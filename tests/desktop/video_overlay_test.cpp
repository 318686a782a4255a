// The desktop's video overlay for the simulated host, and the picture decoder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "app/Game.h"
#include "automation/ServiceSet.h"
#include "bridge/AdUtility.h"
#include "bridge/AndroidCallBack.h"
#include "props/VideoRequest.h"
#include "toolkit/DrawList.h"
#include "desktop/ImageDecoder.h"
#include "desktop/VideoOverlay.h"

namespace {

TEST(VideoOverlay, AVideoWatchedToTheEndIsPaidHoweverItIsClosed) {
    for (const char* choice : {"claimVideo", "closeVideo"}) {
        auto dir = std::filesystem::temp_directory_path() / ("glintpop-overlay-" + std::string(choice));
        std::filesystem::remove_all(dir);
        host::HostOptions options;
        options.videoOutcome = "";
        gp::ServiceSet services = gp::ServiceSet::ForDataDir(dir, 1, true, options);
        gp::Game game(services.View());
        game.Start();
        auto* simulated = services.Simulated();
        ASSERT_NE(simulated, nullptr);
        auto& overlay = desktop::VideoOverlay::Build(game.Scene().Root(), *simulated);
        auto frame = [&](double dt) {
            simulated->Tick(dt);
            game.Frame(dt);
        };
        for (int i = 0; i < 5; ++i) frame(1.0 / 60);
        simulated->CallStatic(gp::kHostClass, "playRewardedVideo", {plat::HostArg{0}});
        frame(1.0 / 60);
        EXPECT_TRUE(overlay.panel->ActiveSelf());
        EXPECT_FALSE(overlay.claimBtn->GetNode().ActiveSelf());  // not before the countdown ends
        EXPECT_EQ(overlay.title->text, "广告视频播放中");
        for (int i = 0; i < 6 * 60; ++i) frame(1.0 / 60);
        EXPECT_TRUE(overlay.claimBtn->GetNode().ActiveSelf());
        EXPECT_EQ(overlay.title->text, "广告视频播放完毕");
        game.Scene().FindPath(std::string("VideoOverlay/") + choice)->GetComponent<tk::Button>()->Press();
        EXPECT_FALSE(simulated->PlayingVideo().has_value()) << choice;
        frame(1.0 / 60);
        EXPECT_FALSE(overlay.panel->ActiveSelf()) << choice;
        EXPECT_GT(simulated->Store().Coins(), 0) << choice << ": watched to the end, the video pays";
        std::filesystem::remove_all(dir);
    }
}

TEST(VideoOverlay, ClosedBeforeTheEndTheVideoPaysNothing) {
    auto dir = std::filesystem::temp_directory_path() / "glintpop-overlay-early";
    std::filesystem::remove_all(dir);
    host::HostOptions options;
    options.videoOutcome = "";
    gp::ServiceSet services = gp::ServiceSet::ForDataDir(dir, 1, true, options);
    gp::Game game(services.View());
    game.Start();
    auto* simulated = services.Simulated();
    auto& overlay = desktop::VideoOverlay::Build(game.Scene().Root(), *simulated);
    auto frame = [&] {
        simulated->Tick(1.0 / 60);
        game.Frame(1.0 / 60);
    };
    for (int i = 0; i < 5; ++i) frame();
    simulated->CallStatic(gp::kHostClass, "playRewardedVideo", {plat::HostArg{0}});
    for (int i = 0; i < 60; ++i) frame();
    overlay.closeBtn->Press();
    frame();
    EXPECT_FALSE(overlay.panel->ActiveSelf());
    EXPECT_EQ(simulated->Store().Coins(), 0);
    std::filesystem::remove_all(dir);
}

TEST(VideoOverlay, IsTopmostAndEndsTheGamesLoadingOverlay) {
    auto dir = std::filesystem::temp_directory_path() / "glintpop-overlay-topmost";
    std::filesystem::remove_all(dir);
    host::HostOptions options;
    options.videoOutcome = "";
    gp::ServiceSet services = gp::ServiceSet::ForDataDir(dir, 1, true, options);
    gp::Game game(services.View());
    game.Start();
    auto* simulated = services.Simulated();
    auto& overlay = desktop::VideoOverlay::Build(game.Scene().Root(), *simulated);
    auto frame = [&] {
        simulated->Tick(1.0 / 60);
        game.Frame(1.0 / 60);
    };
    for (int i = 0; i < 5; ++i) frame();
    // The game's own path: the loading overlay goes up, then the host starts the video.
    gp::RequestRewardedVideo(0, [](const std::string&) {});
    tk::Node* loading = gp::AndroidCallBack::Instance.Get()->loadingPanel.Get();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->ActiveSelf());
    frame();
    ASSERT_TRUE(overlay.panel->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf()) << "the loading overlay still darkens the video";
    const tk::Vec3 at = overlay.closeBtn->GetNode().WorldPosition();
    EXPECT_EQ(tk::Pick(game.Scene(), {at.x, at.y}).button, overlay.closeBtn) << "something covers the video's close button";
    std::filesystem::remove_all(dir);
}

TEST(ImageDecoder, DecodesAPictureAndRefusesGarbage) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
    std::vector<char> png(4096);
    SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    ASSERT_EQ(IMG_SavePNG_RW(surface, rw, 0), 0);
    auto size = static_cast<std::size_t>(SDL_RWtell(rw));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);

    auto picture = desktop::DecodePicture(std::string_view(png.data(), size));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->rgba[1], 200);
    EXPECT_FALSE(desktop::DecodePicture("not a picture at all"));
    EXPECT_FALSE(desktop::DecodePicture(""));
}

}  // namespace
