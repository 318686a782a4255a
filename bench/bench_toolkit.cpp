// Frame cost of the scene toolkit: a 2,000-node tree with 300 running tweens and 100 step
// sequences, advanced one 1/60 s frame at a time.
#include <benchmark/benchmark.h>

#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace {

// Steady per-frame work for the benchmark: 7 of each panel's 49 items carry one and the canvas one
// more, 281 in all.
struct Spinner : tk::Component {
    void Update(float dt) override { GetNode().rotationZ += dt; }
};

// Never returns, so a started sequence stays busy for the whole run. It keeps only a reference to
// the node, which must outlive it.
tk::Sequence Pulse(tk::Node& node) {
    for (;;) {
        co_await tk::Wait(0.05f);
        // Flips between two sizes: 1.0 becomes 1.05, and the next pass brings it back to 1.0.
        node.localScale.x = node.localScale.x > 1 ? 1.0f : 1.05f;
        co_await tk::NextFrame();
    }
}

void BM_FrameOfBusyScene(benchmark::State& state) {
    tk::Scene scene;
    tk::Node& canvas = scene.Root().AddChild("Canvas");
    std::vector<tk::Node*> nodes;
    // 40 panels × 49 children + the panels and the canvas ≈ 2,000 nodes.
    for (int p = 0; p < 40; ++p) {
        tk::Node& panel = canvas.AddChild("panel");
        nodes.push_back(&panel);
        for (int c = 0; c < 49; ++c) {
            tk::Node& child = panel.AddChild("item");
            child.AddComponent<tk::Image>();
            if (c % 7 == 0) child.AddComponent<Spinner>();
            nodes.push_back(&child);
        }
    }
    auto& tweens = scene.Tweens();
    for (int i = 0; i < 300; ++i) {
        // A stride of 6 gives each tween its own node, the last at 1794 of 2,000. Multiples of 50
        // are panels, so some tweens move a parent of 49 items.
        tk::Node& n = *nodes[static_cast<std::size_t>(i * 6)];
        tweens.MoveLocal(n, {100, 50, 0}, 0.5f + 0.01f * static_cast<float>(i % 50)).SetLoops(-1, tk::LoopType::Yoyo);
    }
    auto& owner = canvas.AddComponent<Spinner>();
    // The stride of 19 ends at 1884, still within the list.
    for (int i = 0; i < 100; ++i) owner.StartSequence(Pulse(*nodes[static_cast<std::size_t>(i * 19 + 3)]));
    for (auto _ : state) scene.Frame(1.0 / 60);
    state.counters["nodes"] = static_cast<double>(nodes.size() + 1);
    state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
    state.counters["sequences"] = static_cast<double>(scene.Sequences().Count());
}
BENCHMARK(BM_FrameOfBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
