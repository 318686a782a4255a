// One start of the game in a real window on a data folder, run on the window's manual clock
// with the simulated host, as a player starts it: for the tests and benchmarks of the screens
// a player rests on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/ScreenInfo.h"
#include "automation/ServiceSet.h"
#include "desktop/DesktopApp.h"
#include "desktop/ImageDecoder.h"
#include "host/SimulatedHost.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace windowtest {

class Start {
public:
    explicit Start(const std::filesystem::path& dir)
        : services_(gp::ServiceSet::ForDataDir(dir, 9, true, HostOptions())), game_(services_.View(), GameOptions()) {
        app_ = desktop::DesktopApp::Create(game_.Scene(), {});
        if (!app_) return;
        gp::Screen.width = 540;
        gp::Screen.height = 960;
        game_.Start();
        host::SimulatedHost* simulated = services_.Simulated();
        app_->SetWakeSource([simulated] { return simulated ? simulated->NextDueIn() : 1e9; });
        Run(6);  // the board is dealt, the panels have opened
    }
    ~Start() { game_.Scene().SendMessage("OfflineTimeManager", "OnApplicationQuit", ""); }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    bool Open() const { return app_ != nullptr; }
    void Run(double seconds) {
        host::SimulatedHost* simulated = services_.Simulated();
        app_->RunFor(
            [this, simulated](double dt) {
                if (simulated) simulated->Tick(dt);
                game_.Frame(dt);
            },
            seconds);
    }
    // Clicks the control through the window, then lets its panel close or open; false when
    // there is no such control.
    bool Click(const std::string& path) {
        tk::Node* node = game_.Scene().FindPath(path);
        if (!node) return false;
        app_->PushClick(*node);
        Run(2);
        return true;
    }
    gp::Game& Game() { return game_; }
    desktop::DesktopApp& App() { return *app_; }

private:
    static host::HostOptions HostOptions() {
        host::HostOptions o;
        o.videoOutcome = "";
        o.seed = 9;
        o.loginName = "星星玩家";
        return o;
    }
    static gp::GameOptions GameOptions() {
        gp::GameOptions o;
        o.decodeImage = desktop::DecodePicture;
        return o;
    }

    gp::ServiceSet services_;
    gp::Game game_;
    std::unique_ptr<desktop::DesktopApp> app_;
};

}  // namespace windowtest
