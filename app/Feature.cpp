/*
 * Runs the hooks of the features in the order Features() lists them, skipping those a feature
 * leaves null. The build, load and configuration functions are plain passes over that list,
 * GameRecordJson gathers the features' figures into one object, and RunOpener searches their
 * openers by name.
 */
#include "app/Feature.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <set>
#include <string>

#include "app/HostRoutes.h"
#include "app/Instance.h"
#include "app/T.h"

namespace gp {

void RegisterFeatureTemplates(plat::ResourceStore& resources) {
    for (const Feature& feature : Features()) {
        if (feature.registerTemplates) feature.registerTemplates(resources);
    }
}

void BuildFeatureSceneObjects(tk::Node& root) {
    // Routes get a pass of their own, so every feature's routes are registered before any feature
    // builds a scene object.
    for (const Feature& feature : Features()) {
        if (feature.registerRoutes) feature.registerRoutes(Routes());
    }
    for (const Feature& feature : Features()) {
        if (feature.buildSceneObjects) feature.buildSceneObjects(root);
    }
}

void BuildFeatureGameScreens(tk::Node& gameView) {
    for (const Feature& feature : Features()) {
        if (feature.buildGameScreen) feature.buildGameScreen(gameView);
    }
}

void LoadFeatureRecords() {
    for (const Feature& feature : Features()) {
        if (feature.loadRecord) feature.loadRecord();
    }
}

void ApplyFeatureConfigs(const Root& config) {
    for (const Feature& feature : Features()) {
        if (feature.applyConfig) feature.applyConfig(config);
    }
}

nlohmann::json GameRecordJson() {
    // T's fields go in first; each feature then adds to the same object.
    nlohmann::json record = T.ToJson();
    for (const Feature& feature : Features()) {
        if (feature.addRecordJson) feature.addRecordJson(record);
    }
    return record;
}

namespace {
// Names asked for that no feature lists, told once per game.
PerGame<std::set<std::string, std::less<>>> unknownOpeners{{}};
}  // namespace

// The first match in list order wins, so a name listed by two features runs only the earlier one's
// opener.
bool RunOpener(std::string_view name, int arg) {
    for (const Feature& feature : Features()) {
        for (const Opener& opener : feature.openers) {
            if (opener.name == name) {
                opener.open(arg);
                return true;
            }
        }
    }
    // insert reports true in second only for a name not yet in the set, which keeps repeated calls
    // from logging again.
    if (unknownOpeners.Get().insert(std::string(name)).second) spdlog::error("no feature has an opener named {}", name);
    return false;
}

}  // namespace gp
