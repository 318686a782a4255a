// A feature added by its own files and one line: its panel opens at the board's moment, its
// host route stores its key, and a game without it knows none of it.
#include <gtest/gtest.h>

#include "app/Feature.h"
#include "tests/game/GameFixture.h"
#include "tests/game/assembly/PingFeature.h"

namespace gp::testing {
namespace {

TEST(AddedFeature, ItsPanelHostRouteKeyAndBoardHookWorkWithoutTouchingTheGame) {
    AddedFeature ping{PingFeature()};
    GameFixture f;
    f.StartUp();
    f.Frames(2);
    ASSERT_TRUE(f.Shown("PingPanel")) << "opened when the game view was entered";
    EXPECT_TRUE(f.game->Scene().SendMessage("PingPanel", "onPing", ""));
    EXPECT_TRUE(f.game->Scene().SendMessage("PingPanel", "onPing", ""));
    f.Frames(1);
    EXPECT_EQ(plat::Get(f.Prefs(), kPingCount, 0), 2);
    EXPECT_EQ(PingPanel::Instance.Get()->count->text, "2");
    EXPECT_TRUE(RunOpener("PingPanel"));
}

TEST(AddedFeature, AGameWithoutItKnowsNoneOfIt) {
    GameFixture f;
    f.StartUp();
    f.Frames(2);
    EXPECT_EQ(f.Find("PingPanel"), nullptr);
    EXPECT_FALSE(RunOpener("PingPanel"));
    EXPECT_FALSE(f.game->Scene().SendMessage("PingPanel", "onPing", ""));
}

}  // namespace
}  // namespace gp::testing
