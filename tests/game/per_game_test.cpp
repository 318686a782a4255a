// What one game sets under a static's name is gone in the next game, with no reset call:
// the PerGame values, the Singletons and the views' Instance slots live in the game.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include <nlohmann/json.hpp>

#include "app/Feature.h"
#include "app/GameRoot.h"
#include "app/ViewFramework.h"
#include "board/BoardRecord.h"
#include "bridge/AdUtility.h"
#include "props/PropKind.h"
#include "redpacket/QPHB.h"

namespace gp::testing {
namespace {

// Every value a game may change, set away from its default.
void SetEveryValue() {
    AdUtility::isAd = false;
    MirvoUtility::isAd = true;
    MirvoUtility::isBuyAd = true;
    MirvoUtility::day = 17;
    StarGameMainView::oneHbNoGet = false;
    StarGameMainView::twoHbNoGet = false;
    StarGameMainView::isLow = true;
    StarGameMainView::videoCount = 4;
    StarGameMainView::player_Gold = 1200;
    QPHB::loadPfhb = true;
    T.score = 990;
    BoardRecord::finishLevel = true;
    BoardRecord::keepRaisedLayers = true;
    StockOf(PropKind::Bomb) = 9;
    RestockSeconds(PropKind::Hammer) = 30;
}

void ExpectDefaults() {
    EXPECT_TRUE(AdUtility::isAd);
    EXPECT_FALSE(MirvoUtility::isAd);
    EXPECT_FALSE(MirvoUtility::isBuyAd);
    EXPECT_EQ(MirvoUtility::day, 0);
    EXPECT_TRUE(StarGameMainView::oneHbNoGet);
    EXPECT_TRUE(StarGameMainView::twoHbNoGet);
    EXPECT_FALSE(StarGameMainView::isLow);
    EXPECT_EQ(StarGameMainView::videoCount, 0);
    EXPECT_EQ(StarGameMainView::player_Gold, 0);
    EXPECT_FALSE(QPHB::loadPfhb);
    EXPECT_EQ(T.score, 0);
    EXPECT_FALSE(BoardRecord::finishLevel.Get());
    EXPECT_FALSE(BoardRecord::keepRaisedLayers.Get());
    EXPECT_EQ(StockOf(PropKind::Bomb), 2);
    EXPECT_EQ(RestockSeconds(PropKind::Hammer), 600);
}

TEST(PerGame, ASecondGameSeesTheDefaultsOfWhatTheFirstSet) {
    {
        ServiceSet services = ServiceSet::InMemory(1);
        Game game(services.View());
        ExpectDefaults();
        SetEveryValue();
        EXPECT_EQ(StarGameMainView::videoCount, 4);
        StarGameMainView::videoCount += 2;
        EXPECT_EQ(StarGameMainView::videoCount, 6);
        EXPECT_FALSE(AdUtility::IsAd());
    }
    {
        GameFixture f;
        f.StartUp();
        // GameRoot turns the second utility's switch off when it wakes, as in every game.
        {
            SCOPED_TRACE("second game, started");
            ExpectDefaults();
        }
        ASSERT_NE(Singleton<ContextManager>::Instance(), nullptr);
        EXPECT_TRUE(GameRoot::Instance.Alive());
        SetEveryValue();
    }
    // Between games nothing of the last one is reachable.
    EXPECT_EQ(Singleton<ContextManager>::Instance(), nullptr);
    EXPECT_EQ(Singleton<UIManager>::Instance(), nullptr);
    EXPECT_FALSE(GameRoot::Instance.Alive());

    GameFixture f;
    f.StartUp();
    SCOPED_TRACE("third game");
    ExpectDefaults();
    ASSERT_NE(Singleton<ContextManager>::Instance(), nullptr);
    // The view stack is the new game's own: the main menu beneath the game view again.
    EXPECT_EQ(Singleton<ContextManager>::Instance()->Count(), 2u);
}

// The figures the board and the props keep themselves are still printed by the driver's
// `state` under the names they had in T, and follow their owners.
TEST(GameRecord, TheFeaturesFiguresKeepTheirNamesInTheRecord) {
    GameFixture f;
    f.StartUp();
    nlohmann::json record = GameRecordJson();
    for (const char* name : {"finishLevel", "isStart", "newplayerGuildNum", "isnowGuoGuan", "isDeleteCanvas",
                             "scoreBasenum", "socreP2", "socreP3", "starBlastInterval", "changeColor", "exchangeStar",
                             "deleteStar", "zdstar", "changeColorDJS", "exchangeStarDJS", "deleteStarDJS",
                             "zhadanStarDJS", "score", "level"}) {
        EXPECT_TRUE(record.contains(name)) << name;
    }
    StockOf(PropKind::Hammer) = 7;
    f.View().isnowGuoGuan = true;
    BoardRecord::keepRaisedLayers = true;
    record = GameRecordJson();
    EXPECT_EQ(record["deleteStar"], 7);
    EXPECT_EQ(record["isnowGuoGuan"], true);
    EXPECT_EQ(record["isDeleteCanvas"], true);
    EXPECT_EQ(record["zhadanStarDJS"], 600);
}

}  // namespace
}  // namespace gp::testing
