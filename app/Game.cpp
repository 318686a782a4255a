#include "app/Game.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/Templates.h"
#include "app/ViewFramework.h"
#include "app/T.h"
#include "bridge/GameViewHost.h"
#include "platform/core/HostBridge.h"
#include "platform/core/WebClient.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
Game* current = nullptr;
}  // namespace

Game::Game(Services services, GameOptions options)
    : services_(services), options_(std::move(options)), scene_(std::make_unique<tk::Scene>()) {
    current = this;
    // The views' handles, the PerGame values and the Singletons live in this game's registry,
    // so they start empty here. T is the one record still held process-wide (it is read as
    // `T.field` at several hundred places): each game starts it at its defaults.
    T = GlobalRecord{};
    scene_->AddPreFrameHook([this] {
        // Host answers and web results enter the game at one point of the frame.
        for (auto& message : services_.host.DrainMessages()) {
            scene_->SendMessage(message.objectName, message.method, message.text);
        }
        services_.web.Poll();
    });
}

Game::~Game() {
    // Views reach the game while they are torn down; keep it current until they are gone.
    // The Singletons hold parts of the scene: they go first, the latest made first.
    instances_.ReleaseOwned();
    scene_.reset();
    if (current == this) current = nullptr;
}

Game& Game::Current() {
    if (!current) throw std::logic_error("no game is running");
    return *current;
}

bool Game::HasCurrent() { return current != nullptr; }

InstanceRegistry* CurrentInstances() { return current ? &current->Instances() : nullptr; }

const Services& Svc() { return Game::Current().GetServices(); }

void Game::Start() {
    if (started_) return;
    started_ = true;
    RegisterTemplates(services_.resources);
    tk::Node& root = scene_->Root();
    root.AddChild("Main Camera");
    tk::Node& canvas = root.AddChild("Canvas");
    canvas.localScale = {tk::kCanvasScale, tk::kCanvasScale, 1};
    canvas.size = {tk::kDesignWidth, tk::kDesignHeight};
    scene_->Instantiate(BuildSceneObjects, root);
}

void Game::Frame(double dt) {
    if (!started_) Start();
    scene_->Frame(dt);
}

void Game::PressBack() {
    if (GameViewHost::Instance.Get()) {
        services_.host.PostMessage({"StarGameMainView", "onBackPressed", ""});
    } else if (options_.quitApplication) {
        options_.quitApplication();
    }
}

void Game::RunQuitPath() { scene_->SendMessage("OfflineTimeManager", "OnApplicationQuit", ""); }

}  // namespace gp
