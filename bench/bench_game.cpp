// The game itself: the cost of one frame with a full board in play, a bot that plays boards
// to their end (a tap on a random group whenever taps are open) as fast as the simulated
// clock allows, and a frame of the screen a player leaves open, where only the winners'
// marquee moves.
#include <benchmark/benchmark.h>

#include <random>

#include "app/Game.h"
#include "automation/ServiceSet.h"
#include "board/Star.h"
#include "board/StarGameMainView.h"
#include "board/rules/GroupSearch.h"
#include "toolkit/DrawList.h"

namespace {

struct Session {
    gp::ServiceSet services = gp::ServiceSet::InMemory(42);
    std::unique_ptr<gp::Game> game = std::make_unique<gp::Game>(services.View());
    Session() {
        game->Start();
        for (int i = 0; i < 400; ++i) game->Frame(1.0 / 60);  // start-up and drop-in
    }
    gp::StarGameMainView& View() { return *gp::StarGameMainView::Instance.Get(); }
};

void BM_FrameWithFullBoard(benchmark::State& state) {
    Session s;
    for (auto _ : state) s.game->Frame(1.0 / 60);
    state.counters["stars"] = s.View().ColorGrid().StarCount();
}
BENCHMARK(BM_FrameWithFullBoard)->Unit(benchmark::kMicrosecond);

void BM_BotPlaysBoards(benchmark::State& state) {
    Session s;
    std::mt19937 rng(5);
    std::int64_t boards = 0, frames = 0;
    for (auto _ : state) {
        std::uint64_t board = s.View().BoardGeneration();
        while (s.View().BoardGeneration() == board) {
            auto* restart = s.game->Scene().FindPath("GameOverView/CXKSBtn");
            if (restart) restart->GetComponent<tk::Button>()->Press();
            auto& view = s.View();
            if (view.isCanClick) {
                gp::rules::Grid grid = view.ColorGrid();
                std::vector<gp::rules::Cell> starts;
                for (int y = 0; y < 10; ++y) {
                    for (int x = 0; x < 10; ++x) {
                        if (grid.HasStar({x, y}) && gp::rules::FindGroup(grid, x, y).size() >= 2) starts.push_back({x, y});
                    }
                }
                if (!starts.empty()) {
                    auto c = starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)];
                    view.StarAt(c.x, c.y)->GetButton()->Press();
                }
            }
            s.game->Frame(1.0 / 60);
            ++frames;
        }
        ++boards;
    }
    state.counters["boards/s"] = benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
    state.counters["frames/board"] = static_cast<double>(frames) / static_cast<double>(boards);
}
BENCHMARK(BM_BotPlaysBoards)->Unit(benchmark::kMillisecond);

// The game screen after the first start's popups, left alone: the marquee scrolls and
// nothing else moves. One frame at the marquee's 30 a second is the game's frame and the
// draw list a front end builds from it.
void BM_FrameOfMarqueeOnlyScreen(benchmark::State& state) {
    Session s;
    tk::Scene& scene = s.game->Scene();
    for (const char* path : {"StartGiveHBView/main/Btn", "MeiRiQianDao/main/Close", "InstallPanel/body/closeBtn"}) {
        if (auto* node = scene.FindPath(path)) node->GetComponent<tk::Button>()->Press();
        for (int i = 0; i < 180; ++i) s.game->Frame(1.0 / 60);
    }
    // The hint has come (a board left alone): it stops, and no other comes on this board.
    for (gp::Star* star : s.View().tipList) star->ShowStarTip(false);
    s.View().tipList.clear();
    s.View().ischeckok = false;
    // The guide's hand and the red packet on a star hold still.
    for (const char* name : {"shou", "PFHB"}) {
        if (tk::Node* node = scene.FindObject(name)) scene.Tweens().KillTweensOf(*node);
    }
    tk::DrawList list;
    for (auto _ : state) {
        s.game->Frame(1.0 / 30);
        tk::BuildDrawList(scene, list);
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["tweens"] = static_cast<double>(scene.Tweens().ActiveCount());
}
BENCHMARK(BM_FrameOfMarqueeOnlyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
