// The real game in a real window (under xvfb-run when there is no screen): a press on a
// group's pixels, sent as SDL mouse events, clears it from the board.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/Game.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "desktop/DesktopApp.h"

namespace {

TEST(GameWindow, PressingAGroupThroughTheMouseClearsIt) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::string savedDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("SDL_VIDEODRIVER");

    gp::ServiceSet services = gp::ServiceSet::InMemory(3);
    services.prefs->SetInt("GiveHB", 1);  // the start red packet, which covers the board, was taken
    gp::Game game(services.View());
    auto app = desktop::DesktopApp::Create(game.Scene(), {});
    ASSERT_NE(app, nullptr);
    game.Start();
    int w = 0, h = 0;
    SDL_GetWindowSize(app->Window(), &w, &h);
    float scale = std::min(w / 1080.0f, h / 1920.0f);

    int before = -1, after = -1;
    int framesSincePress = -1;
    double elapsed = 0;
    app->SetWakeSource([&elapsed] { return 20 - elapsed; });  // the guard below
    app->Run([&](double dt) {
        game.Frame(dt);
        elapsed += dt;
        auto* view = gp::StarGameMainView::Instance.Get();
        // Pressed once the star has landed in its cell: while it drops from above the board it
        // is clipped away and takes no press.
        auto landed = [view] {
            tk::Vec2 at = view->StarAt(0, 0)->GetNode().AnchoredPosition();
            return std::fabs(at.x) < 0.01f && std::fabs(at.y) < 0.01f;
        };
        // The install offer that opens at the start covers the board: closed as a player would.
        if (auto* close = game.Scene().FindPath("InstallPanel/closeBtn"); close && framesSincePress < 0) {
            if (auto* button = close->GetComponent<tk::Button>()) button->Press();
        }
        if (framesSincePress < 0 && view && view->isCanClick && landed()) {
            // The top-left star of the first board lies in a large group.
            tk::Vec3 world = view->StarAt(0, 0)->GetNode().WorldPosition();
            int x = static_cast<int>(w / 2.0f + world.x * 100 * scale);
            int y = static_cast<int>(h / 2.0f - world.y * 100 * scale);
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e{};
                e.type = type;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.windowID = SDL_GetWindowID(app->Window());
                e.button.x = x;
                e.button.y = y;
                SDL_PushEvent(&e);
            }
            before = view->ColorGrid().StarCount();
            framesSincePress = 0;
        } else if (framesSincePress >= 0 && ++framesSincePress == 30) {
            after = view->ColorGrid().StarCount();
            app->Quit();
        }
        if (elapsed > 20) app->Quit();  // never hang the suite
    });
    if (!savedDriver.empty()) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    ASSERT_EQ(before, 100);
    EXPECT_LT(after, before);
}

}  // namespace
