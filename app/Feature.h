// How a subsystem of the game plugs in. Each feature folder (props, wallet, daily,
// redpacket, prizes) defines one Feature in its own file and is listed once in the assembly
// (game/Assembly.cpp); nothing else outside the folder changes when it grows a panel. The
// bridge puts the game view's host entry points on the view's object through one too.
//
// The game calls the hooks in list order: templates when the game starts, root objects when
// the scene is built (outside the canvas, beside GameRoot and the host receivers), and
// game-screen pieces while the game view's template is built (entry buttons go through
// AddEntry of app/EntryDock.h). buildGameScreen is also where a feature adds to the board's
// hooks (BoardOf(gameView)->hooks, app/GameBoard.h), the only way the board calls into a
// feature: the props come first, so their bar stands right after the board's banners.
#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace plat {
class ResourceStore;
}
namespace tk {
class Node;
}

namespace gp {

class HostRoutes;
struct Root;

// A panel of the feature that other folders open by its name (or a step that readies one,
// such as "OweGiveHB"), with one integer whose meaning is the opener's (a flow, a prop kind,
// a bonus source; 0 when it takes none). Callers use RunOpener below and include nothing of
// the feature.
struct Opener {
    std::string_view name;
    void (*open)(int arg) = nullptr;
};

struct Feature {
    const char* name = "";
    // "Panel/<object name>" and any other templates the feature owns.
    void (*registerTemplates)(plat::ResourceStore&) = nullptr;
    // Objects that live for the whole game, outside the view stack.
    void (*buildSceneObjects)(tk::Node& root) = nullptr;
    // Pieces of the game screen (`gameView` is the game view's own node).
    void (*buildGameScreen)(tk::Node& gameView) = nullptr;
    // Restores the figures the feature owns from their keys (T.Load, when the game view is
    // entered).
    void (*loadRecord)() = nullptr;
    // Takes the feature's tuning numbers from the configuration document (app/ConfigDocument.h)
    // once it is read; members the document lacks leave the feature's values as they are.
    void (*applyConfig)(const Root& config) = nullptr;
    // Adds the figures the feature keeps itself to the game's record as the driver prints it
    // (`state`'s "T"), each under the name it had as a field of T, so tools keep reading them.
    void (*addRecordJson)(nlohmann::json& record) = nullptr;
    // The host routes the feature answers (app/HostRoutes.h), added when the scene is built.
    void (*registerRoutes)(HostRoutes&) = nullptr;
    std::span<const Opener> openers;
};

// Every feature, in the order their hooks run (defined by the assembly, game/Assembly.cpp).
std::span<const Feature> Features();

void RegisterFeatureTemplates(plat::ResourceStore& resources);
// Adds every feature's host routes to this game's table, then builds their scene objects.
void BuildFeatureSceneObjects(tk::Node& root);
void BuildFeatureGameScreens(tk::Node& gameView);

// Adds a feature after the assembly's list while it lives, for the games started meanwhile:
// how a test brings a feature of its own (one line, as a feature of the game is one line of
// the assembly's list).
class AddedFeature {
public:
    explicit AddedFeature(Feature feature);
    ~AddedFeature();
    AddedFeature(const AddedFeature&) = delete;
    AddedFeature& operator=(const AddedFeature&) = delete;
};
void LoadFeatureRecords();
void ApplyFeatureConfigs(const Root& config);
// T's fields and every feature's own figures, by name: the driver's `state` "T".
nlohmann::json GameRecordJson();

// Runs the opener a feature lists under `name`; false, and logged once per game, when no
// feature lists it.
bool RunOpener(std::string_view name, int arg = 0);

}  // namespace gp
