// One game: the scene, the services it runs on, and its clock. Front ends and tests make a
// Game, call Start() once and then Frame(dt) for every frame. Each game has its own registry
// (app/Instance.h) of views, PerGame values and Singletons, and starts the global record T at
// its defaults, so each test can build a fresh one and nothing needs to be cleared by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Instance.h"
#include "bridge/Picture.h"
#include "toolkit/Scene.h"

namespace plat {
class PrefStore;
class WebClient;
class FileStore;
class ResourceStore;
class Random;
class Clock;
class SoundPlayer;
class Browser;
class HostBridge;
}  // namespace plat

namespace gp {

struct Services {
    plat::PrefStore& prefs;
    plat::WebClient& web;
    plat::FileStore& files;
    plat::ResourceStore& resources;
    plat::Random& random;
    // Draws that only decorate (generated winners' names and amounts): a stream of their own,
    // so how often they are drawn never shifts the game's own draws.
    plat::Random& decor;
    plat::Clock& clock;
    plat::SoundPlayer& sound;
    plat::Browser& browser;
    plat::HostBridge& host;
};

struct GameOptions {
    // Developer switch: reward views grant at once instead of asking for a video.
    bool testMode = false;
    // Addresses of the two documents the settings panel links to: by default the ones shipped
    // with the game ("document:<resource>", shown in the game); a web address opens in the
    // system's browser.
    std::string privacyPolicyUrl = "document:text/PrivacyPolicy.txt";
    std::string userAgreementUrl = "document:text/UserAgreement.txt";
    // The two time services (date-and-time, and day of the month). "local" answers from the
    // device clock in the services' own forms, so the same code runs offline.
    std::string timeServiceUrl = "local";
    std::string dayServiceUrl = "local";
    // Scheme and host of the configuration document ("https://cfg.example"); its path is
    // fixed. Empty: no document is fetched and the defaults apply.
    std::string configHost;
    // How long a web fetch (time services, configuration, avatar) may take before it counts
    // as failed. The frame never waits for it.
    double webTimeoutSeconds = 3;
    // Leaves the application (the back key's "leave the game?" confirmed); supplied by a
    // front end that can. Empty: the host decides.
    std::function<void()> quitApplication;
    // Decodes pictures from outside; supplied by a front end that can. Empty: skipped.
    PictureDecoder decodeImage;
};

class Game {
public:
    Game(Services services, GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game being played; there is one at a time.
    static Game& Current();
    static bool HasCurrent();

    tk::Scene& Scene() { return *scene_; }
    // This game's `Instance` slots, PerGame values and Singletons.
    InstanceRegistry& Instances() { return instances_; }
    const Services& GetServices() const { return services_; }
    const GameOptions& Options() const { return options_; }

    // Builds the scene's root objects; the view stack starts on the first frame.
    void Start();
    bool Started() const { return started_; }
    // Runs one frame: queued host messages and web results first, then the scene.
    void Frame(double dt);
    // The back key (Escape in the window, `back` in the driver). It reaches the game as the
    // host's back message does on a phone, in the next frame: it closes the topmost panel and
    // on the bare game screen asks before leaving. Before the game screen is up there is
    // nothing to close: it leaves at once (options.quitApplication).
    void PressBack();
    // What a player's quit runs on the way out: the moment of leaving is stored ("LastTime"),
    // for the props' restock countdowns.
    void RunQuitPath();

private:
    Services services_;
    GameOptions options_;
    // Outlives the scene: views look each other up while they are torn down.
    InstanceRegistry instances_;
    std::unique_ptr<tk::Scene> scene_;
    bool started_ = false;
};

// Shorthand for the current game's services.
const Services& Svc();

}  // namespace gp
