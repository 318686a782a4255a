// A fresh game on in-memory services, driven frame by frame.
#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/Feature.h"
#include "app/Game.h"
#include "app/Reach.h"
#include "app/T.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "board/rules/Grid.h"
#include "platform/core/MemoryPrefStore.h"
#include "toolkit/Components.h"

namespace gp::testing {

// A figure of the game's record by the name the driver's `state` prints it under (a field of
// T or a feature's own).
template <class V>
V Figure(std::string_view name) {
    return GameRecordJson().at(name).get<V>();
}

class GameFixture {
public:
    explicit GameFixture(std::uint64_t seed = 1) : services(ServiceSet::InMemory(seed)) {}

    ServiceSet services;
    std::unique_ptr<Game> game;

    plat::PrefStore& Prefs() { return *services.prefs; }
    plat::RecordingHostBridge& Host() { return *services.RecordingHost(); }
    plat::SilentSoundPlayer& Sound() { return *services.SilentSound(); }
    plat::Random& Rng() { return *services.random; }

    // Makes the game and runs start-up until the game view is open.
    void StartUp(GameOptions options = {}) {
        game = std::make_unique<Game>(services.View(), options);
        game->Start();
        Frames(3);
    }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) game->Frame(dt);
    }
    void Wait(double seconds, double dt = 1.0 / 60) {
        while (seconds > 1e-9) {
            double step = std::min(dt, seconds);
            game->Frame(step);
            seconds -= step;
        }
    }
    // Runs frames until `done` holds or `limit` seconds have passed; true if it held.
    template <class Pred>
    bool WaitUntil(Pred done, double limit = 30, double dt = 1.0 / 60) {
        for (double t = 0; t < limit; t += dt) {
            if (done()) return true;
            game->Frame(dt);
        }
        return done();
    }

    StarGameMainView& View() { return *StarGameMainView::Instance.Get(); }

    // Puts `ascii` on the board through the saved-board path and waits until it takes taps.
    void LoadBoard(std::string_view ascii, bool special = false);
    rules::Grid Board() { return View().ColorGrid(); }
    void Tap(int col, int row) { View().StarAt(col, row)->GetButton()->Press(); }
    tk::Node* Find(std::string_view path) { return game->Scene().FindPath(path); }
    // Presses the button of the active object at `path`; false when there is none or it refuses.
    bool Press(std::string_view path) {
        tk::Node* node = Find(path);
        auto* button = node ? node->GetComponent<tk::Button>() : nullptr;
        return button && button->Press();
    }
    // True when a press at the centre of `control` reaches it, as a finger's would (nothing
    // covers it, it is on screen and takes presses now).
    bool Reachable(const tk::Component* control) {
        if (!control) return false;
        return ReachNode(game->Scene(), control->GetNode()).control == control;
    }
    // True when the object at `path` is on screen.
    bool Shown(std::string_view path) {
        tk::Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    // The toast's text, cleared so the next check sees only new messages.
    std::string TakeToast() {
        std::string shown = View().tipWindow->ActiveSelf() ? View().tipText->text : "";
        View().tipText->text.clear();
        View().tipWindow->SetActive(false);
        return shown;
    }
};

}  // namespace gp::testing
