// The small panels around the level flow: the resume prompt, the elimination guide, the
// special-level notice and the rules panel.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "board/BoardRecord.h"
#include "board/GameNumerical.h"
#include "board/LevelNotice.h"
#include "platform/core/PrefStore.h"
#include "props/ContinueGameView.h"
#include "props/DeleteStarGuildView.h"
#include "props/ExplainPanel.h"

namespace gp {
namespace {

using testing::GameFixture;

// Prompt() stores a score and a level and only then starts the game. A test that needs more stored
// data, such as a saved board, must set it before calling Prompt(), and must not call StartUp
// itself.
struct ResumeFixture : GameFixture {
    ContinueGameView& Prompt() {
        Prefs().SetInt("Score", 1850);
        Prefs().SetInt("Level", 2);
        StartUp();
        tk::Node* node = Find("ContinueGameView");
        EXPECT_NE(node, nullptr);
        return *node->GetComponent<ContinueGameView>();
    }
};

// The saved board is set before Prompt(), since that call starts the game.
TEST(ContinueGameView, ShowsTheStoredScoreAndResumesTheSavedGame) {
    ResumeFixture f;
    f.Prefs().SetText("StarColorDate", R"({"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":0}]})");
    auto& prompt = f.Prompt();
    EXPECT_EQ(prompt.txt->text, "1850");
    // The press destroys the prompt's node, which leaves the reference unusable; the handle can
    // still be asked whether the node lives.
    auto handle = prompt.GetNode().GetHandle();

    // The header under the prompt already shows the game "continue" brings back.
    EXPECT_EQ(f.View().txtNextLevel->text, "2");
    EXPECT_EQ(f.View().txtCurScore->text, "1850");
    EXPECT_EQ(f.View().txtTargert->text, std::to_string(static_cast<int>(GameNumerical::GetFinishScore(2))));

    prompt.continueBtn->Press();
    EXPECT_FALSE(handle.Alive());
    EXPECT_FALSE(BoardRecord::isStart.Get());
    EXPECT_EQ(f.View().m_context->level, 2);
    EXPECT_EQ(f.View().m_context->score, 1850);
    // The level's banner runs first (3.2 s), then the drop-in.
    EXPECT_FALSE(f.WaitUntil([&] { return f.View().isCanClick; }, 2.5)) << "the resumed board showed no banner";
    EXPECT_TRUE(f.WaitUntil([&] { return f.View().isCanClick; }, 3));
}

// The score must be cleared in the running record and in the preferences; otherwise the next start
// would offer the abandoned game again. The default of -1 shows that 0 was really written.
TEST(ContinueGameView, NewGameForgetsTheStoredScore) {
    ResumeFixture f;
    auto& prompt = f.Prompt();
    auto handle = prompt.GetNode().GetHandle();

    prompt.startBtn->Press();
    EXPECT_FALSE(handle.Alive());
    EXPECT_TRUE(BoardRecord::isStart.Get());
    EXPECT_EQ(T.score, 0);
    EXPECT_EQ(f.Prefs().GetInt("Score", -1), 0);
}

// The guide watches the score frame by frame, so setting T.score stands in for a first move. It
// disappears by going transparent and letting presses through, and isnextpanel marks that this has
// been done.
TEST(DeleteStarGuildView, FirstPointsMakeTheGuideVanishOnceWithoutBlockingPresses) {
    GameFixture f;
    f.StartUp();
    tk::Node* node = f.View().DeleteStarGuildView;
    ASSERT_TRUE(node->ActiveInHierarchy());  // a fresh install shows the guide
    auto& guide = *node->GetComponent<DeleteStarGuildView>();
    auto& group = *node->GetComponent<tk::CanvasGroup>();

    f.Frames(2);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    T.score = 15;
    f.Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_TRUE(guide.isnextpanel);

    // Making the guide visible again by hand shows that the score, still above zero, does not
    // trigger it a second time.
    group.alpha = 1;
    f.Frames(1);
    EXPECT_FLOAT_EQ(group.alpha, 1);  // only the first time
}

// The button marks the guide as done in the running game's record but leaves the stored StartGuild
// untouched, so a later run can show it again.
TEST(DeleteStarGuildView, ButtonEndsTheGuideForThisRunOnly) {
    GameFixture f;
    f.StartUp();
    tk::Node* node = f.View().DeleteStarGuildView;
    node->GetComponent<DeleteStarGuildView>()->btn->Press();
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(T.startGuild, 1);
    EXPECT_EQ(f.Prefs().GetInt("StartGuild", 0), 0);
}

// Both panels are hidden, not destroyed. That is why the rules panel can still be reached after
// closing and opened again through the same object.
TEST(LevelPanels, NoticeAndRulesHideOnTheirButtons) {
    GameFixture f;
    f.StartUp();
    tk::Node* notice = f.View().SpecilLevelView;
    // Shown by hand, as a game starting at level 1 has not reached a special board.
    notice->SetActive(true);
    notice->GetComponent<SpecelLevelView>()->btn->Press();
    EXPECT_FALSE(notice->ActiveSelf());

    tk::Node* rules = f.View().LoadGameView(4);
    ASSERT_EQ(rules->Name(), "ExplainPanel");
    auto& panel = *ExplainPanel::Instance.Get();
    panel.closeBtn->Press();
    EXPECT_FALSE(rules->ActiveSelf());
    panel.OpenPanel();
    EXPECT_TRUE(rules->ActiveSelf());
}

}  // namespace
}  // namespace gp
