// The view stack and loader, the panel animations and the small operations of T.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "app/GameRoot.h"
#include "app/Tools.h"
#include "app/ViewFramework.h"
#include "platform/core/ResourceStore.h"

namespace gp::testing {
namespace {

// Checks how views are loaded, stacked and animated, along with a time-span helper and the click
// guard. Recording stands in for the settings view: a test registers a template under that view's
// resource path, and the component writes each lifecycle call into the test's vector, to which it
// holds only a pointer. The loader and the stack are singletons, used here after StartUp has put
// the main menu and the game on the stack. Timed behaviour is stepped with Wait, with checks
// placed around the expected moments.
struct Recording : BaseView {
    std::vector<std::string>* log;
    explicit Recording(std::vector<std::string>& l) : log(&l) {}
    void OnEnter(BaseContext& c) override { log->push_back("enter " + c.ViewType.Name); }
    void OnExit(BaseContext& c) override { log->push_back("exit " + c.ViewType.Name); }
    void OnPause(BaseContext& c) override { log->push_back("pause " + c.ViewType.Name); }
    void OnResume(BaseContext& c) override { log->push_back("resume " + c.ViewType.Name); }
};

TEST(ViewLoader, LoadsOnceAndReplacesADestroyedView) {
    GameFixture f;
    f.StartUp();
    auto& ui = *Singleton<UIManager>::Instance();
    tk::Node* game = ui.GetSingleUI(UIType::StarGameMain);
    EXPECT_EQ(ui.GetSingleUI(UIType::StarGameMain), game);
    EXPECT_EQ(ui.LoadCount(UIType::StarGameMain), 1);
    std::vector<std::string> log;
    f.services.resources->RegisterTemplate("View/StarSettingView", [&log](tk::Node& parent) -> tk::Node& {
        // The template's own node name does not matter: the loader is expected to rename the node
        // after its view, as the name check below shows.
        tk::Node& n = parent.AddChild("x");
        n.AddComponent<Recording>(log);
        return n;
    });
    tk::Node* setting = ui.GetSingleUI(UIType::StarSetting);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->Name(), "StarSettingView");
    setting->Destroy();
    tk::Node* again = ui.GetSingleUI(UIType::StarSetting);
    EXPECT_NE(again, nullptr);
    // The count proves the reload. Comparing pointers would not, since a new node may land at the
    // old address.
    EXPECT_EQ(ui.LoadCount(UIType::StarSetting), 2);
}

TEST(ContextStack, PushPausesTheTopAndPopResumesIt) {
    GameFixture f;
    f.StartUp();
    std::vector<std::string> log;
    f.services.resources->RegisterTemplate("View/StarSettingView", [&log](tk::Node& parent) -> tk::Node& {
        tk::Node& n = parent.AddChild("x");
        n.AddComponent<Recording>(log);
        return n;
    });
    auto& stack = *Singleton<ContextManager>::Instance();
    EXPECT_EQ(stack.Count(), 2u);  // the main menu beneath the game
    EXPECT_EQ(stack.PeekOrNull()->ViewType.Name, "StarGameMainView");
    stack.Push(std::make_shared<StarSettingContext>());
    EXPECT_FALSE(f.Find("StarGameMainView"));  // paused views hide
    stack.Pop();
    // No pause or resume appears, because the settings view stays on top from its push to its pop.
    EXPECT_EQ(log, (std::vector<std::string>{"enter StarSettingView", "exit StarSettingView"}));
    EXPECT_TRUE(f.Find("StarGameMainView"));
    stack.Pop();
    stack.Pop();
    stack.Pop();  // popping an empty stack does nothing
    EXPECT_EQ(stack.PeekOrNull(), nullptr);
    EXPECT_EQ(UIType::StarGameMain.ToString(), "path : View/StarGameMainView name : StarGameMainView");
}

TEST(PanelAnimation, OpensThroughOvershootAndClosesToNothing) {
    GameFixture f;
    f.StartUp();
    tk::Node& panel = f.game->Scene().Root().AddChild("panel");
    int done = 0;
    Tools::OpenPanelAnimator(panel);
    // The scale peaks at 1.2 after 0.2 seconds and settles at 1 by 0.4, so the waits must match
    // these two stages.
    f.Wait(0.2);
    EXPECT_NEAR(panel.localScale.x, 1.2f, 1e-3);
    f.Wait(0.2);
    EXPECT_NEAR(panel.localScale.x, 1.0f, 1e-3);
    Tools::ClosePanelAnimator(panel, [&] { ++done; });
    f.Wait(0.4);
    EXPECT_NEAR(panel.localScale.x, 0.0f, 1e-3);
    EXPECT_EQ(done, 1);
}

TEST(GlobalRecord, SpanInWholeSecondsTimesAThousandEitherWay) {
    auto t0 = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
    auto t1 = t0 + std::chrono::milliseconds(12700);
    // 12.7 seconds are cut to 12 whole seconds, not rounded to 13, and then multiplied to 12000.
    // The swapped call shows that the sign is dropped.
    EXPECT_EQ(GlobalRecord::GetSubSeconds(t0, t1), "12000");
    EXPECT_EQ(GlobalRecord::GetSubSeconds(t1, t0), "12000");
}

TEST(GlobalRecord, ClickGuardLastsOneSecond) {
    GameFixture f;
    f.StartUp();
    auto& root = *GameRoot::Instance.Get();
    root.OnclickWait();
    EXPECT_TRUE(root.iswaitzerofive);
    // 0.95 and then 1.05 seconds in total bracket the one-second limit without depending on the
    // exact frame.
    f.Wait(0.95);
    EXPECT_TRUE(root.iswaitzerofive);
    f.Wait(0.1);
    EXPECT_FALSE(root.iswaitzerofive);
}

}  // namespace
}  // namespace gp::testing
